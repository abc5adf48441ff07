#include "QuorGit/ConflictMarkers.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>

#include "QuorKit/TextCut.hpp"
#include "QuorGit/GitOperationReader.hpp"

namespace quor::ConflictMarkers {
namespace {

namespace fs = std::filesystem;

// The signature of the index extension that holds the record.
constexpr std::string_view recordSignature = "REUC";
constexpr std::string_view complaint = ": leftover conflict marker\n";

// Closes a descriptor when it goes.
class OpenFile {
 public:
  explicit OpenFile(const fs::path& path) : fd_(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK)) {}
  ~OpenFile() {
    if (fd_ >= 0) ::close(fd_);
  }
  OpenFile(const OpenFile&) = delete;
  OpenFile& operator=(const OpenFile&) = delete;
  int fd() const { return fd_; }

 private:
  int fd_;
};

// Whether the file names the signature anywhere, read in pieces through one small buffer (an
// index of a large tree runs to many megabytes); the end of each piece is kept before the next,
// so a signature split between two is found too. Unknown (true) where the file can't be read.
bool fileMayHold(int fd, std::string_view signature) {
  std::array<char, 64 * 1024> buffer{};
  const std::size_t kept = signature.size() - 1;
  std::size_t filled = 0;
  while (true) {
    const ssize_t count = ::read(fd, buffer.data() + filled, buffer.size() - filled);
    if (count < 0 && errno == EINTR) continue;
    if (count < 0) return true;
    if (count == 0) return false;
    filled += static_cast<std::size_t>(count);
    if (std::string_view(buffer.data(), filled).find(signature) != std::string_view::npos) return true;
    const std::size_t carried = filled < kept ? filled : kept;
    std::memmove(buffer.data(), buffer.data() + filled - carried, carried);
    filled = carried;
  }
}

// Whether the check's output reports `path` (at a line's start: "path:12: leftover conflict
// marker"). A line of a whitespace complaint that quotes the file starts with "+".
bool reports(std::string_view output, std::string_view path) {
  for (auto at = output.find(path); at != std::string_view::npos; at = output.find(path, at + 1)) {
    if (at != 0 && output[at - 1] != '\n') continue;
    auto rest = output.substr(at + path.size());
    if (!rest.starts_with(':')) continue;
    rest.remove_prefix(1);
    const auto digits = rest.find_first_not_of("0123456789");
    if (digits == 0 || digits == std::string_view::npos) continue;
    if (rest.substr(digits).starts_with(complaint)) return true;
  }
  return false;
}

}  // namespace

bool mayHoldResolvedConflicts(const fs::path& repository) {
  const auto gitFolder = GitOperationReader::gitFolder(repository);
  if (!gitFolder) return true;
  const OpenFile index(*gitFolder / "index");
  // No index, no record: a repository whose first file was never staged.
  if (index.fd() < 0) return errno != ENOENT;
  struct stat info {};
  if (::fstat(index.fd(), &info) != 0 || !S_ISREG(info.st_mode)) return true;
  return fileMayHold(index.fd(), recordSignature);
}

std::unordered_set<std::string> resolvedPaths(std::string_view listing) {
  std::unordered_set<std::string> paths;
  for (const auto entry : nonEmptyPieces(listing, '\0'))
    if (const auto tab = entry.find('\t'); tab != std::string_view::npos) paths.emplace(entry.substr(tab + 1));
  return paths;
}

GitArguments check(const std::vector<std::string>& paths, bool staged, bool hasCommits) {
  auto arguments = staged || !hasCommits ? GitArguments::passiveDiff({"--check", "--cached"})
                                         : GitArguments::passiveDiff({"--check"});
  if (hasCommits) arguments.add("HEAD");
  arguments.paths(paths);
  return arguments;
}

std::unordered_set<std::string> reportedIn(std::string_view output, const std::vector<std::string>& paths) {
  std::unordered_set<std::string> found;
  for (const auto& path : paths)
    if (reports(output, path)) found.insert(path);
  return found;
}

}  // namespace quor::ConflictMarkers
