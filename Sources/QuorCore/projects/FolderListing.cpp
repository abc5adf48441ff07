#include "QuorCore/projects/FolderListing.hpp"

#include <glib.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <unordered_map>

#include "QuorKit/Utf8.hpp"

namespace quor {
namespace {

// The key whose byte order is the locale's case-insensitive collation of the name.
std::string folderNameCollationKey(const std::string& name) {
  const std::string text = lossyUTF8(name);
  std::unique_ptr<gchar, decltype(&g_free)> folded(g_utf8_casefold(text.c_str(), -1), g_free);
  std::unique_ptr<gchar, decltype(&g_free)> key(g_utf8_collate_key(folded.get(), -1), g_free);
  return key.get();
}

// A tree repeats its folder names (src, docs, lib, app) in every project: the keys of the names
// met are kept, per thread since scans run on workers, up to a bound.
const std::string& knownCollationKey(const std::string& name) {
  constexpr std::size_t keptNames = 4096;
  thread_local std::unordered_map<std::string, std::string> keys;
  if (auto known = keys.find(name); known != keys.end()) return known->second;
  if (keys.size() >= keptNames) keys.clear();
  return keys.emplace(name, folderNameCollationKey(name)).first->second;
}

}  // namespace

void sortByFolderName(std::vector<std::filesystem::path>& folders) {
  if (folders.size() < 2) return;
  std::vector<std::pair<std::string, std::filesystem::path>> keyed;
  keyed.reserve(folders.size());
  for (auto& folder : folders) keyed.emplace_back(knownCollationKey(folder.filename().string()), std::move(folder));
  std::stable_sort(keyed.begin(), keyed.end(),
                   [](const auto& a, const auto& b) { return std::strcmp(a.first.c_str(), b.first.c_str()) < 0; });
  for (std::size_t i = 0; i < keyed.size(); ++i) folders[i] = std::move(keyed[i].second);
}

std::vector<std::filesystem::path> listSubfolders(const std::filesystem::path& folder,
                                                  const SkipNames& skipNames, bool followSymlinks,
                                                  StackDetector::Memo& memo) {
  std::vector<std::filesystem::path> kept;
  for (const auto& entry : memo.entries(folder)) {
    if (entry.name.starts_with('.') || skipNames.contains(entry.name)) continue;
    if (entry.isSymbolicLink && !followSymlinks) continue;
    if (entry.isDirectory) kept.push_back(folder / entry.name);
  }
  sortByFolderName(kept);
  return kept;
}

}  // namespace quor
