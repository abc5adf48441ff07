#pragma once
// Real repositories in temporary folders for the Git tab's tests. The test main points HOME and
// GIT_CONFIG_GLOBAL at temporary files (with an identity); `IsolatedGitConfig` swaps in an
// empty global configuration for the tests that need git not to know who the user is.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "QuorCore/projects/CommandBuilder.hpp"
#include "QuorKit/MainThread.hpp"
#include "QuorKit/Task.hpp"
#include "QuorUI/git/GitModel.hpp"
#include "Support/TestEnvironment.hpp"

namespace quor::test {

inline std::string gitIn(const std::filesystem::path& folder, const std::string& arguments) {
  return shellOutput("cd " + CommandBuilder::quote(folder.string()) + " && git " + arguments + " 2>&1");
}

// A repository on branch main, with a first commit unless asked otherwise.
class GitRepo : public TempDir {
 public:
  explicit GitRepo(bool firstCommit = true) {
    git("init -q -b main");
    if (firstCommit) commitFile("README.md", "hello\n", "first");
  }
  std::string git(const std::string& arguments) const { return gitIn(path(), arguments); }
  void commitFile(const std::string& file, const std::string& text, const std::string& message = "change") {
    write(file, text);
    git("add -- " + CommandBuilder::quote(file));
    git("commit -q -m " + CommandBuilder::quote(message));
  }
  // "XY path" per change, as the model holds them.
  static std::vector<std::string> letters(const std::optional<RepoStatus>& status) {
    std::vector<std::string> result;
    if (status)
      for (const auto& c : status->changes) result.push_back(std::string{c.index, c.worktree, ' '} + c.path);
    return result;
  }
};

// A bare remote with two clones, "mine" and "theirs", both on main with one pushed commit.
struct RemotePair {
  TempDir root;
  std::filesystem::path mine = root / "mine";
  std::filesystem::path theirs = root / "theirs";
  RemotePair() {
    gitIn(root.path(), "init -q --bare -b main remote.git");
    gitIn(root.path(), "clone -q remote.git mine");
    commit(mine, "README.md", "hello\n", true);
    gitIn(root.path(), "clone -q remote.git theirs");
  }
  void commit(const std::filesystem::path& clone, const std::string& file, const std::string& text, bool push = false) {
    root.write(clone / file, text);
    gitIn(clone, "add -- " + CommandBuilder::quote(file));
    gitIn(clone, "commit -q -m " + CommandBuilder::quote("change " + file));
    if (push) gitIn(clone, "push -q");
  }
  // Both sides committed: a fast-forward is no longer possible.
  void diverge() {
    commit(theirs, "theirs.txt", "t\n", true);
    commit(mine, "mine.txt", "m\n");
  }
};

// An empty global git configuration for the life of the object.
class IsolatedGitConfig {
 public:
  IsolatedGitConfig() : previous_(getenv("GIT_CONFIG_GLOBAL")) {
    folder_.write("gitconfig", "");
    setenv("GIT_CONFIG_GLOBAL", file().c_str(), 1);
  }
  ~IsolatedGitConfig() { setenv("GIT_CONFIG_GLOBAL", previous_.c_str(), 1); }
  std::filesystem::path file() const { return folder_ / "gitconfig"; }

 private:
  std::string previous_;
  TempDir folder_;
};

// Runs the loop until the model has no operation left and the condition holds.
inline bool settled(GitModel& git, const std::function<bool()>& done = [] { return true; }, int timeoutMs = 20000) {
  return MainThread::iterateUntil([&] { return !git.isBusy.get() && done(); }, timeoutMs);
}

}  // namespace quor::test
