#include "QuorCore/projects/FolderListing.hpp"

#include <glib.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <unordered_map>
#include <utility>

#include "QuorKit/Utf8.hpp"

namespace quor {
namespace {

// The key whose byte order is the locale's case-insensitive collation of the name.
std::string folderNameCollationKey(std::string_view name) {
  const std::string text = lossyUTF8(name);
  std::unique_ptr<gchar, decltype(&g_free)> folded(g_utf8_casefold(text.c_str(), -1), g_free);
  std::unique_ptr<gchar, decltype(&g_free)> key(g_utf8_collate_key(folded.get(), -1), g_free);
  return key.get();
}

struct NameHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
};

// A tree repeats its folder names (src, docs, lib, app) in every project: the keys of the names
// met are kept, per thread since scans run on workers, up to a bound. They are forgotten only
// between two sorts, so a sort may hold on to the keys it asked for.
class CollationKeys {
 public:
  void makeRoomFor(std::size_t names) {
    constexpr std::size_t keptNames = 4096;
    if (keys_.size() + names > keptNames) keys_.clear();
  }
  const std::string& of(std::string_view name) {
    if (auto known = keys_.find(name); known != keys_.end()) return known->second;
    return keys_.emplace(std::string(name), folderNameCollationKey(name)).first->second;
  }

 private:
  std::unordered_map<std::string, std::string, NameHash, std::equal_to<>> keys_;
};

void sortByFolderName(std::vector<std::string_view>& names) {
  if (names.size() < 2) return;
  thread_local CollationKeys keys;
  keys.makeRoomFor(names.size());
  std::vector<std::pair<const std::string*, std::string_view>> keyed;
  keyed.reserve(names.size());
  for (const auto name : names) keyed.emplace_back(&keys.of(name), name);
  std::stable_sort(keyed.begin(), keyed.end(),
                   [](const auto& a, const auto& b) { return std::strcmp(a.first->c_str(), b.first->c_str()) < 0; });
  for (std::size_t i = 0; i < keyed.size(); ++i) names[i] = keyed[i].second;
}

}  // namespace

std::vector<std::string_view> subfolderNames(const std::string& folder, const SkipNames& skipNames,
                                             bool followSymlinks, StackDetector::Memo& memo) {
  std::vector<std::string_view> kept;
  for (const auto& entry : memo.listing(folder).entries) {
    if (!entry.isDirectory || (entry.isSymbolicLink && !followSymlinks)) continue;
    if (entry.name.starts_with('.') || skipNames.contains(entry.name)) continue;
    kept.push_back(entry.name);
  }
  sortByFolderName(kept);
  return kept;
}

std::vector<std::filesystem::path> listSubfolders(const std::filesystem::path& folder,
                                                  const SkipNames& skipNames, bool followSymlinks,
                                                  StackDetector::Memo& memo) {
  std::vector<std::filesystem::path> kept;
  for (const auto name : subfolderNames(folder.native(), skipNames, followSymlinks, memo)) kept.push_back(folder / name);
  return kept;
}

}  // namespace quor
