#pragma once
#include <sys/types.h>

#include <filesystem>
#include <string>

namespace quor::test {

// A folder under the run's private temporary root, removed when the object goes.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(const std::filesystem::path& child) const { return path_ / child; }

  // Writes `text` to the relative path, creating folders on the way; returns the full path.
  std::filesystem::path write(const std::filesystem::path& relative, const std::string& text) const;
  std::filesystem::path makeFolder(const std::filesystem::path& relative) const;
  // An executable shell script with the given body (a #!/bin/sh line is put first).
  std::filesystem::path writeScript(const std::filesystem::path& relative, const std::string& body) const;

 private:
  std::filesystem::path path_;
};

// The private root every test process runs in: HOME, the XDG folders, GIT_CONFIG_GLOBAL and
// QuorSupportDir all point below it (set up by the test main before any test runs).
const std::filesystem::path& testRoot();

std::string readFile(const std::filesystem::path& path);

// Runs a shell line, returns its standard output (for fixtures: git, ps ...).
std::string shellOutput(const std::string& command);

// Runs git with `arguments` (a shell line after "git") in `folder`, its output dropped.
void gitQuietly(const std::filesystem::path& folder, const std::string& arguments);

// In the repository at `folder`: f committed, changed and stashed, changed again and committed,
// then the stash popped, which leaves f unmerged, between "<<<<<<< Updated upstream" and
// ">>>>>>> Stashed changes", and no operation under way.
void popAConflictingStash(const std::filesystem::path& folder);

// The state letter of /proc/<pid>/stat (and its process group), or 0 when there is no such
// process.
char processState(pid_t pid, long* processGroup = nullptr);

}  // namespace quor::test
