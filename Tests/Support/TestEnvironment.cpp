/*
 * Gives tests temporary folders, files and scripts, and runs the shell lines that prepare or
 * inspect them. Each TempDir is made below the one root that testRoot() creates on its first call.
 * The shell helpers build on shellOutput(), which reports only what a command printed, not whether
 * it succeeded.
 */
#include "TestEnvironment.hpp"

#include "QuorKit/ChildProcess.hpp"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <cstdio>
#include <fstream>
#include <sstream>

namespace quor::test {
namespace {

std::filesystem::path makeRoot() {
  // mkdtemp() replaces the X's in place, so afterwards `pattern` holds the name of the folder
  // made.
  std::string pattern = (std::filesystem::temp_directory_path() / "quor-test-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) std::abort();
  return pattern;
}

}  // namespace

const std::filesystem::path& testRoot() {
  static const std::filesystem::path root = makeRoot();
  return root;
}

TempDir::TempDir() {
  std::string pattern = (testRoot() / "dir-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) std::abort();
  // Resolved, so tests compare against what the system sees (the temp root may be a link).
  path_ = std::filesystem::canonical(pattern);
}

TempDir::~TempDir() {
  std::error_code ignored;
  // Folders made read-only by a test must become writable again to go.
  std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                               std::filesystem::perm_options::add, ignored);
  // The error code keeps a failed removal from throwing out of the destructor.
  std::filesystem::remove_all(path_, ignored);
}

std::filesystem::path TempDir::write(const std::filesystem::path& relative, const std::string& text) const {
  const auto full = path_ / relative;
  std::filesystem::create_directories(full.parent_path());
  // The stream is a temporary: it is flushed and closed at the end of this statement, before the
  // caller gets the path.
  std::ofstream(full, std::ios::binary) << text;
  return full;
}

std::filesystem::path TempDir::makeFolder(const std::filesystem::path& relative) const {
  const auto full = path_ / relative;
  std::filesystem::create_directories(full);
  return full;
}

std::filesystem::path TempDir::writeScript(const std::filesystem::path& relative,
                                           const std::string& body) const {
  const auto full = write(relative, "#!/bin/sh\n" + body + "\n");
  std::filesystem::permissions(full, std::filesystem::perms::owner_all,
                               std::filesystem::perm_options::add);
  return full;
}

std::string readFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  // An empty or unopened file puts nothing into `bytes`, so both come back as an empty string.
  bytes << in.rdbuf();
  return bytes.str();
}

char processState(pid_t pid, long* processGroup) {
  // When there is no such process, `processGroup` is left untouched.
  const auto status = processStatus(pid);
  if (!status) return 0;
  if (processGroup != nullptr) *processGroup = status->group;
  return status->state;
}

std::string shellOutput(const std::string& command) {
  std::string output;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return output;
  char buffer[4096];
  std::size_t count;
  while ((count = fread(buffer, 1, sizeof buffer, pipe)) > 0) output.append(buffer, count);
  pclose(pipe);
  return output;
}

void gitQuietly(const std::filesystem::path& folder, const std::string& arguments) {
  // The folder stands in single quotes, so its path must hold none; `arguments` is left bare for
  // the shell to split.
  shellOutput("cd '" + folder.string() + "' && git " + arguments + " >/dev/null 2>&1");
}

void popAConflictingStash(const std::filesystem::path& folder) {
  // Each step runs only if the one before succeeded. The stash and the last commit both change the
  // one line "base", to "stashed" and "main", so the pop conflicts; its failing status is dropped.
  shellOutput("cd '" + folder.string() +
              "' && { echo base > f && git add f && git commit -q -m base && echo stashed > f && git stash -q && "
              "echo main > f && git commit -q -am main && git stash pop; } >/dev/null 2>&1");
}

}  // namespace quor::test
