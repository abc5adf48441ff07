#include "QuorCore/projects/StackDetector.hpp"

#include <dirent.h>
#include <fcntl.h>
#include <glib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "QuorKit/BoundedFile.hpp"
#include "QuorKit/FileURL.hpp"
#include "QuorKit/HomeFolder.hpp"
#include "QuorCore/projects/StackRules.hpp"

namespace quor {
namespace {

namespace fs = std::filesystem;

// A manifest that is not a regular file (a named pipe must not block the scan), or that is
// larger than any real manifest (a sparse giant, a link to /proc), counts as absent.
std::optional<std::string> readRegularFile(const fs::path& path) {
  auto file = BoundedFile::read(path, BoundedFile::manifestCap);
  if (!file.wasRead()) return std::nullopt;
  return std::move(file.bytes);
}

// Whether the entry is a folder, symbolic links followed, and whether it is a link itself: from
// the listing's own type where the file system gives one, a stat otherwise.
std::pair<bool, bool> entryKind(int folder, const dirent& entry) {
  struct stat info {};
  switch (entry.d_type) {
    case DT_DIR:
      return {true, false};
    case DT_LNK:
      return {fstatat(folder, entry.d_name, &info, 0) == 0 && S_ISDIR(info.st_mode), true};
    case DT_UNKNOWN:
      if (fstatat(folder, entry.d_name, &info, AT_SYMLINK_NOFOLLOW) != 0) return {false, false};
      if (!S_ISLNK(info.st_mode)) return {S_ISDIR(info.st_mode), false};
      return {fstatat(folder, entry.d_name, &info, 0) == 0 && S_ISDIR(info.st_mode), true};
    default:
      return {false, false};
  }
}

// The entries of `folder` in code point order; `complete` is false when it could not be read.
// Read with the system's own listing: no path is built per entry.
std::vector<StackDetector::Memo::Entry> listFolder(const fs::path& folder, bool& complete) {
  std::vector<StackDetector::Memo::Entry> entries;
  complete = false;
  DIR* stream = ::opendir(folder.c_str());
  if (stream == nullptr) return entries;
  for (;;) {
    errno = 0;
    const dirent* entry = ::readdir(stream);
    if (entry == nullptr) {
      complete = errno == 0;
      break;
    }
    const std::string_view name = entry->d_name;
    if (name == "." || name == "..") continue;
    const auto [isDirectory, isLink] = entryKind(::dirfd(stream), *entry);
    entries.push_back({std::string(name), isDirectory, isLink});
  }
  ::closedir(stream);
  std::sort(entries.begin(), entries.end(),
            [](const auto& a, const auto& b) { return a.name < b.name; });
  return entries;
}

// GLib's check stops at a NUL byte, which is valid UTF-8: each NUL-separated part is checked.
bool isValidUTF8(std::string_view bytes) {
  for (;;) {
    const auto nul = bytes.find('\0');
    const auto part = bytes.substr(0, nul);
    if (!g_utf8_validate_len(part.data(), part.size(), nullptr)) return false;
    if (nul == std::string_view::npos) return true;
    bytes.remove_prefix(nul + 1);
  }
}

// Path components after lexical standardising; "/" counts as one.
std::size_t componentCount(const fs::path& path) {
  std::size_t count = 0;
  for (const auto& part : path.lexically_normal())
    if (!part.empty()) ++count;
  return count;
}

constexpr std::array<std::pair<std::string_view, std::string_view>, 4> packageManagerLockfiles{{
    {"bun.lockb", "bun"},
    {"bun.lock", "bun"},
    {"pnpm-lock.yaml", "pnpm"},
    {"yarn.lock", "yarn"},
}};

}  // namespace

// Memo

const StackDetector::Memo::Listing& StackDetector::Memo::listing(const fs::path& folder) {
  if (auto known = listings_.find(folder.native()); known != listings_.end()) return known->second;
  auto [it, inserted] = listings_.try_emplace(folder.native());
  if (inserted) {
    it->second.entries = listFolder(folder, it->second.complete);
    // A folder that is not there was asked about, not listed.
    if (it->second.complete) ++counts_.folderListings;
    for (const auto& entry : it->second.entries) it->second.names.push_back(entry.name);
  }
  return it->second;
}

const StackDetector::Memo::Listing* StackDetector::Memo::knownListing(const fs::path& folder) const {
  auto found = listings_.find(folder.native());
  return found == listings_.end() ? nullptr : &found->second;
}

const std::vector<StackDetector::Memo::Entry>& StackDetector::Memo::entries(const fs::path& folder) {
  return listing(folder).entries;
}

const std::vector<std::string>& StackDetector::Memo::names(const fs::path& folder) {
  return listing(folder).names;
}

const std::optional<std::string>& StackDetector::Memo::contents(const fs::path& file) {
  auto [it, inserted] = files_.try_emplace(file.string());
  if (inserted) {
    ++counts_.fileReads;
    it->second = readRegularFile(file);
  }
  return it->second;
}

bool StackDetector::Memo::exists(const fs::path& path) {
  if (auto known = existing_.find(path.native()); known != existing_.end()) return known->second;
  auto [it, inserted] = existing_.try_emplace(path.native());
  if (inserted) {
    ++counts_.existenceTests;
    std::error_code error;
    it->second = fs::exists(path, error);
  }
  return it->second;
}

const fs::path& StackDetector::Memo::homeFolder() {
  if (!home_) home_ = realHomeFolder();
  return *home_;
}

// Files

StackDetector::Files::Files(fs::path dir, Memo& memo) : dir_(std::move(dir)), memo_(memo) {}

const StackDetector::Memo::Listing* StackDetector::Files::listing() const {
  // Once listed, a folder's listing stays where it is for the memo's lifetime.
  if (listing_ == nullptr) listing_ = memo_.knownListing(dir_);
  return listing_ != nullptr && listing_->complete ? listing_ : nullptr;
}

fs::path StackDetector::Files::path(std::string_view name) const {
  return dir_ / fs::path(name).relative_path();
}

bool StackDetector::Files::certainlyAbsent(std::string_view name) const {
  const auto* listing = this->listing();
  if (listing == nullptr) return false;
  while (name.starts_with('/')) name.remove_prefix(1);
  const auto first = name.substr(0, name.find('/'));
  // "." and ".." are never listed, yet "./server.js" or "../shared" may well exist.
  if (first.empty() || first == "." || first == "..") return false;
  return !std::binary_search(listing->names.begin(), listing->names.end(), first,
                             [](std::string_view a, std::string_view b) { return a < b; });
}

bool StackDetector::Files::certainlyPresent(std::string_view name) const {
  const auto* listing = this->listing();
  if (listing == nullptr || name.empty() || name == "." || name == ".." || name.find('/') != std::string_view::npos)
    return false;
  const auto& names = listing->names;
  const auto found = std::lower_bound(names.begin(), names.end(), name, [](std::string_view a, std::string_view b) { return a < b; });
  return found != names.end() && *found == name && !listing->entries[static_cast<std::size_t>(found - names.begin())].isSymbolicLink;
}

bool StackDetector::Files::exists(std::string_view name) const {
  if (certainlyPresent(name)) return true;
  return !certainlyAbsent(name) && memo_.exists(path(name));
}

std::optional<std::string> StackDetector::Files::text(std::string_view name) const {
  if (certainlyAbsent(name)) return std::nullopt;
  const auto& bytes = memo_.contents(path(name));
  if (!bytes || !isValidUTF8(*bytes)) return std::nullopt;
  return *bytes;
}

std::optional<nlohmann::json> StackDetector::Files::json(std::string_view name) const {
  if (certainlyAbsent(name)) return std::nullopt;
  const auto& bytes = memo_.contents(path(name));
  if (!bytes) return std::nullopt;
  auto parsed = nlohmann::json::parse(*bytes, nullptr, false);
  if (parsed.is_discarded() || !parsed.is_object()) return std::nullopt;
  return parsed;
}

const std::vector<std::string>& StackDetector::Files::names() const { return memo_.names(dir_); }

// Detection

std::vector<DetectedStack> StackDetector::detect(const fs::path& dir, bool allowFallbacks) {
  Memo memo;
  return detect(dir, allowFallbacks, memo);
}

std::vector<DetectedStack> StackDetector::detect(const fs::path& dir, bool allowFallbacks,
                                                 Memo& memo) {
  using Rule = std::vector<DetectedStack> (*)(const Files&);
  static constexpr std::array<Rule, 12> rules{
      stackrules::node, stackrules::deno,   stackrules::python, stackrules::ruby,
      stackrules::php,  stackrules::go,     stackrules::rust,   stackrules::java,
      stackrules::dotnet, stackrules::elixir, stackrules::swift, stackrules::dart,
  };
  const bool trailingSlash = dir.native().size() > 1 && dir.native().ends_with('/');
  const Files files(trailingSlash ? withoutTrailingSlash(dir) : dir, memo);
  // The folder is listed anyway (project files are found by listing); listing it first lets
  // every rule's probe of a name that is not there be answered without a system call.
  memo.listing(files.dir());
  std::vector<DetectedStack> found;
  auto append = [&found](std::vector<DetectedStack> more) {
    found.insert(found.end(), std::make_move_iterator(more.begin()),
                 std::make_move_iterator(more.end()));
  };
  for (Rule rule : rules) append(rule(files));
  if (found.empty() && allowFallbacks) append(stackrules::fallback(files));
  append(stackrules::docker(files));
  return found;
}

std::string StackDetector::packageManager(const Files& files) {
  for (const auto& [lockfile, manager] : packageManagerLockfiles)
    if (files.exists(lockfile)) return std::string(manager);
  return "npm";
}

std::optional<fs::path> StackDetector::nodeWorkspaceRoot(const fs::path& dir, Memo& memo) {
  return stackrules::nodeWorkspaceRoot(dir, memo, memo.homeFolder());
}

std::string StackDetector::relativeUp(const fs::path& from, const fs::path& to) {
  const std::size_t fromCount = componentCount(from);
  const std::size_t toCount = componentCount(to);
  std::string climb;
  for (std::size_t i = toCount; i < fromCount; ++i) climb += climb.empty() ? ".." : "/..";
  return climb;
}

}  // namespace quor
