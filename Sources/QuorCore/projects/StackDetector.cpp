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
std::pair<bool, bool> entryKind(int folder, const char* name, unsigned char type) {
  struct stat info {};
  switch (type) {
    case DT_DIR:
      return {true, false};
    case DT_LNK:
      return {fstatat(folder, name, &info, 0) == 0 && S_ISDIR(info.st_mode), true};
    case DT_UNKNOWN:
      if (fstatat(folder, name, &info, AT_SYMLINK_NOFOLLOW) != 0) return {false, false};
      if (!S_ISLNK(info.st_mode)) return {S_ISDIR(info.st_mode), false};
      return {fstatat(folder, name, &info, 0) == 0 && S_ISDIR(info.st_mode), true};
    default:
      return {false, false};
  }
}

// The entries of `folder` in code point order; `complete` is false when it could not be read.
// Read with the system's own listing call into a buffer on the stack: no path is built per
// entry, and a folder costs neither a stat nor an allocation of the stream's buffer.
std::vector<StackDetector::Memo::Entry> listFolder(const std::string& folder, bool& complete) {
  complete = false;
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return {};
  // Read into a vector of the thread's own, then kept at the size it turned out to have.
  thread_local std::vector<StackDetector::Memo::Entry> entries;
  entries.clear();
  alignas(dirent64) char buffer[16384];
  for (;;) {
    const ssize_t count = ::getdents64(fd, buffer, sizeof buffer);
    if (count < 0 && errno == EINTR) continue;
    if (count <= 0) {
      complete = count == 0;
      break;
    }
    for (ssize_t at = 0; at < count;) {
      const auto* entry = reinterpret_cast<const dirent64*>(buffer + at);
      at += entry->d_reclen;
      const std::string_view name = entry->d_name;
      if (name == "." || name == "..") continue;
      const auto [isDirectory, isLink] = entryKind(fd, entry->d_name, entry->d_type);
      entries.push_back({std::string(name), isDirectory, isLink});
    }
  }
  ::close(fd);
  std::sort(entries.begin(), entries.end(),
            [](const auto& a, const auto& b) { return a.name < b.name; });
  std::vector<StackDetector::Memo::Entry> listed(std::make_move_iterator(entries.begin()),
                                                 std::make_move_iterator(entries.end()));
  // A huge folder's buffer is not kept for the rest of the thread's life.
  if (entries.capacity() > 4096) entries = {};
  return listed;
}

std::uint64_t firstByteBit(std::string_view name) {
  return name.empty() ? 0 : std::uint64_t{1} << (static_cast<unsigned char>(name.front()) % 64);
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
  return listing(folder.native());
}

const StackDetector::Memo::Listing& StackDetector::Memo::listing(const std::string& folder) {
  auto [it, inserted] = listings_.try_emplace(folder);
  if (inserted) {
    it->second.entries = listFolder(folder, it->second.complete);
    // A folder that is not there was asked about, not listed.
    if (it->second.complete) ++counts_.folderListings;
    it->second.names.reserve(it->second.entries.size());
    for (const auto& entry : it->second.entries) {
      it->second.names.push_back(entry.name);
      it->second.firstBytes |= firstByteBit(entry.name);
    }
  }
  return it->second;
}

const StackDetector::Memo::Listing* StackDetector::Memo::knownListing(const fs::path& folder) const {
  return knownListing(folder.native());
}

const StackDetector::Memo::Listing* StackDetector::Memo::knownListing(const std::string& folder) const {
  auto found = listings_.find(folder);
  return found == listings_.end() ? nullptr : &found->second;
}

const std::vector<StackDetector::Memo::Entry>& StackDetector::Memo::entries(const fs::path& folder) {
  return listing(folder).entries;
}

const std::vector<std::string>& StackDetector::Memo::names(const fs::path& folder) {
  return listing(folder).names;
}

const std::optional<std::string>& StackDetector::Memo::contents(const fs::path& file) {
  return contents(file.native());
}

const std::optional<std::string>& StackDetector::Memo::contents(const std::string& file) {
  auto [it, inserted] = files_.try_emplace(file);
  if (inserted) {
    ++counts_.fileReads;
    it->second = readRegularFile(file);
  }
  return it->second;
}

bool StackDetector::Memo::exists(const fs::path& path) { return exists(path.native()); }

bool StackDetector::Memo::exists(const std::string& path) {
  auto [it, inserted] = existing_.try_emplace(path);
  if (inserted) {
    ++counts_.existenceTests;
    std::error_code error;
    it->second = fs::exists(path, error);
  }
  return it->second;
}

StackDetector::Memo::Memo(fs::path projectsFolder) : projectsFolder_(std::move(projectsFolder)) {}

const fs::path& StackDetector::Memo::homeFolder() {
  if (!home_) home_ = realHomeFolder();
  return *home_;
}

// Files

StackDetector::Files::Files(fs::path dir, Memo& memo) : text_(dir.native()), dir_(std::move(dir)), memo_(memo) {}

StackDetector::Files::Files(std::string dir, Memo& memo, const Memo::Listing& listing)
    : text_(std::move(dir)), memo_(memo), listing_(&listing) {}

const fs::path& StackDetector::Files::dir() const {
  if (!dir_) dir_.emplace(text_);
  return *dir_;
}

const StackDetector::Memo::Listing* StackDetector::Files::listing() const {
  // Once listed, a folder's listing stays where it is for the memo's lifetime.
  if (listing_ == nullptr) listing_ = memo_.knownListing(text_);
  return listing_ != nullptr && listing_->complete ? listing_ : nullptr;
}

fs::path StackDetector::Files::path(std::string_view name) const { return pathText(name); }

std::string StackDetector::Files::pathText(std::string_view name) const {
  // Below the folder whatever the name: as `dir() / fs::path(name).relative_path()` writes it.
  while (name.starts_with('/')) name.remove_prefix(1);
  return joinedPath(text_, name);
}

StackDetector::Files::Listed StackDetector::Files::listed(std::string_view name) const {
  const auto* listing = this->listing();
  if (listing == nullptr) return Listed::unknown;
  std::string_view below = name;
  while (below.starts_with('/')) below.remove_prefix(1);
  if (!below.empty() && below.front() != '.' && (listing->firstBytes & firstByteBit(below)) == 0) return Listed::absent;
  const auto first = below.substr(0, below.find('/'));
  // "." and ".." are never listed, yet "./server.js" or "../shared" may well exist.
  if (first.empty() || first == "." || first == "..") return Listed::unknown;
  const auto& names = listing->names;
  const auto found = std::lower_bound(names.begin(), names.end(), first,
                                      [](std::string_view a, std::string_view b) { return a < b; });
  if (found == names.end() || *found != first) return Listed::absent;
  const bool link = listing->entries[static_cast<std::size_t>(found - names.begin())].isSymbolicLink;
  return name.find('/') == std::string_view::npos && !link ? Listed::present : Listed::unknown;
}

bool StackDetector::Files::exists(std::string_view name) const {
  switch (listed(name)) {
    case Listed::absent:
      return false;
    case Listed::present:
      return true;
    case Listed::unknown:
      break;
  }
  return memo_.exists(pathText(name));
}

std::optional<std::string> StackDetector::Files::text(std::string_view name) const {
  if (certainlyAbsent(name)) return std::nullopt;
  const auto& bytes = memo_.contents(pathText(name));
  if (!bytes || !isValidUTF8(*bytes)) return std::nullopt;
  return *bytes;
}

std::optional<nlohmann::json> StackDetector::Files::json(std::string_view name) const {
  if (certainlyAbsent(name)) return std::nullopt;
  const auto& bytes = memo_.contents(pathText(name));
  if (!bytes) return std::nullopt;
  auto parsed = nlohmann::json::parse(*bytes, nullptr, false);
  if (parsed.is_discarded() || !parsed.is_object()) return std::nullopt;
  return parsed;
}

const std::vector<std::string>& StackDetector::Files::names() const {
  if (listing_ == nullptr) listing_ = &memo_.listing(text_);
  return listing_->names;
}

// Detection

std::vector<DetectedStack> StackDetector::detect(const fs::path& dir, bool allowFallbacks) {
  Memo memo;
  return detect(dir, allowFallbacks, memo);
}

std::vector<DetectedStack> StackDetector::detect(const fs::path& dir, bool allowFallbacks,
                                                 Memo& memo) {
  return detect(dir.native(), allowFallbacks, memo);
}

std::vector<DetectedStack> StackDetector::detect(const std::string& dir, bool allowFallbacks, Memo& memo) {
  using Rule = std::vector<DetectedStack> (*)(const Files&);
  static constexpr std::array<Rule, 12> rules{
      stackrules::node, stackrules::deno,   stackrules::python, stackrules::ruby,
      stackrules::php,  stackrules::go,     stackrules::rust,   stackrules::java,
      stackrules::dotnet, stackrules::elixir, stackrules::swift, stackrules::dart,
  };
  const bool trailingSlash = dir.size() > 1 && dir.ends_with('/');
  std::string folder = trailingSlash ? withoutTrailingSlash(dir).native() : dir;
  // The folder is listed anyway (project files are found by listing); listing it first lets
  // every rule's probe of a name that is not there be answered without a system call.
  const auto& listing = memo.listing(folder);
  // Every rule looks for a name in the folder first: where there is none, none finds anything.
  if (listing.complete && listing.entries.empty()) return {};
  const Files files(std::move(folder), memo, listing);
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

std::optional<StackDetector::NodeScript> StackDetector::nodeScript(const fs::path& dir, Memo& memo) {
  const auto package = Files(dir, memo).json("package.json");
  if (!package) return std::nullopt;
  auto name = stackrules::nodeScript(*package);
  if (!name) return std::nullopt;
  return NodeScript{std::move(*name), package->at("scripts")};
}

bool StackDetector::buildsOnlyModules(const std::string& dir, Memo& memo) {
  const auto& listing = memo.listing(dir);
  return stackrules::buildsOnlyModules(Files(dir, memo, listing));
}

bool StackDetector::holdsPackageWithNothingToRun(const fs::path& dir) {
  Memo memo;
  return stackrules::holdsPackageWithNothingToRun(Files(dir, memo));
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
