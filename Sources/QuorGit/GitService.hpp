#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <stop_token>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "QuorKit/Task.hpp"
#include "QuorGit/GitArguments.hpp"
#include "QuorGit/GitError.hpp"
#include "QuorGit/GitModels.hpp"
#include "QuorGit/GitRunner.hpp"
#include "QuorGit/SettingsMark.hpp"

namespace quor {

// The one door to git: every read and write on a repository is an operation of this value,
// and every git process it starts goes through its runner. It holds nothing but the runner,
// so copies are interchangeable; each operation works on its own copy, so a task may outlive
// the value that started it. Operations are not serialised (callers keep their busy flags).
// Local commands time out after 30 s, fetch, pull and push after 120 s, a clone never.
class GitService {
 public:
  explicit GitService(GitRunner runner = GitRunner()) : runner_(std::move(runner)) {}

  const GitRunner& runner() const { return runner_; }

  // Folder names the repository search never enters (case-sensitive).
  static const std::unordered_set<std::string>& skipNames();

  // The repositories at or below `root` (at most three levels down), depth first, siblings
  // by name; a repository is never entered. Synchronous; never fails.
  static std::vector<std::filesystem::path> findRepos(const std::filesystem::path& root);

  // Status and reads.
  Task<RepoStatus> status(std::filesystem::path repository) const;
  Task<std::string> diff(std::filesystem::path repository, FileChange file) const;
  Task<std::vector<CommitInfo>> log(std::filesystem::path repository, int limit) const;
  // The local branches' names as git stores them (bytes, not always UTF-8), by name.
  Task<std::vector<std::string>> branches(std::filesystem::path repository) const;
  // The commit a revision of git's own ("HEAD", "@{upstream}") names, none when it names none.
  Task<std::optional<std::string>> commitOf(std::filesystem::path repository, std::string revision) const;
  // How many commits `tip` holds that `base` does not (every commit of `tip` without a base).
  Task<int> commitsSince(std::filesystem::path repository, std::string tip, std::optional<std::string> base) const;
  Task<GitIdentity> identity(std::filesystem::path repository, GitScope scope) const;
  Task<GitIdentity> effectiveIdentity(std::filesystem::path repository) const;
  Task<void> setIdentity(GitIdentity identity, std::filesystem::path repo, GitScope scope) const;
  // Read in the real home folder; none when unset or when git cannot run.
  Task<std::optional<std::string>> globalConfigValue(std::string key) const;
  Task<std::optional<std::string>> effectiveConfigValue(std::string key) const;

  // Writes. These, the status and a diff first make sure git works in the repository's own
  // folder: where the repository's configuration (core.worktree) puts its work tree anywhere
  // else, they fail with GitError::workTreeElsewhere, and git reads and changes nothing there.
  Task<void> stage(std::filesystem::path repository, std::vector<std::string> paths) const;
  Task<void> unstage(std::filesystem::path repository, std::vector<std::string> paths) const;
  // Every change of the work tree, each in one command over the whole tree: staging takes new,
  // changed and deleted files alike (a staged file's later edit too); unstaging leaves the
  // index as the last commit has it, or empty before the first commit.
  Task<void> stageAll(std::filesystem::path repository) const;
  Task<void> unstageAll(std::filesystem::path repository) const;
  // Tracked paths go back to the last commit (a rename's original path with it), untracked
  // paths are removed.
  Task<void> discard(std::filesystem::path repository, std::vector<std::string> paths) const;
  // Refused before git is asked while a change is in conflict, as the status says it now
  // (`commitRefusal`): every way to commit keeps a conflict's markers out unless told to keep them.
  Task<void> commit(std::filesystem::path repository, std::string summary, std::string description,
                    LeftMarkers markers = LeftMarkers::refuse) const;
  Task<void> fetch(std::filesystem::path repository) const;
  Task<void> pull(std::filesystem::path repository, PullStrategy strategy) const;
  Task<void> push(std::filesystem::path repository) const;
  Task<void> switchBranch(std::filesystem::path repository, std::string name) const;
  Task<void> createBranch(std::filesystem::path repository, std::string name) const;
  Task<void> initRepository(std::filesystem::path folder, std::string branch) const;
  // Clones into `parent`/`name`. `onLine` gets every output line on the runner's thread. A
  // stop request stops git and fails with CancellationError, also when git had finished.
  Task<void> clone(std::string url, std::filesystem::path parent, std::string name, GitRunner::LineCallback onLine,
                   std::stop_token stop = {}) const;
  Task<void> setGlobalConfig(std::string key, std::string value) const;

  // git's failure output and exit code as the error a user should see.
  static GitError classify(std::string_view text, std::int32_t code);
  // Why a commit can't be made from `status`: a change git still has unmerged
  // (`GitError::stillInConflict`, naming every change in conflict), else, unless `markers` keeps
  // them, changes whose files still hold conflict markers (`GitError::markersLeft`).
  static std::optional<GitError> commitRefusal(const RepoStatus& status, LeftMarkers markers);

  // Why a push has nowhere to go: the repository names no remote.
  static constexpr const char* noRemoteText = "This repository has no remote to push to.";

  static constexpr double localTimeout = 30;
  static constexpr double remoteTimeout = 120;
  // A diff longer than this is cut, with a notice, as git interfaces do for large files.
  static constexpr std::size_t diffCap = 4 * 1024 * 1024;

 private:
  // Standard output of one command; git's "not a git repository" complaint becomes notARepo.
  Task<std::string> git(GitArguments arguments, std::filesystem::path repository,
                        double timeout = localTimeout, GitRunner::Output output = {}) const;
  // One command whose failure is classified; `input` goes to its standard input.
  Task<void> run(GitArguments arguments, std::filesystem::path folder,
                 double timeout = localTimeout, std::string input = {}) const;
  // Fails with workTreeElsewhere unless git's work tree for `repository` is that very folder.
  Task<void> requireOwnWorkTree(std::filesystem::path repository) const;
  // Where git finds the repository's git folder, the folder its worktrees share and its work
  // tree, as git names them; none when a line break in a path (or an older git) leaves that
  // unclear.
  struct Places {
    std::filesystem::path gitFolder;
    std::filesystem::path commonFolder;
    std::string workTree;
  };
  Task<std::optional<Places>> places(std::filesystem::path repository) const;
  // `requireOwnWorkTree`, then the filters the repository's own settings define (git's
  // listing), the two asked of git at once; kept under `mark` (taken before git was asked)
  // where that tells their files apart (see KnownSettings).
  Task<std::string> learnFilterListing(std::filesystem::path repository, std::optional<SettingsMark> mark) const;
  // Blocking, for a worker: the mark of the repository's settings and, when those are known
  // under it, the status (`statusFrom`) of git's status of the marked git folder and the folder
  // as its work tree, without a return to the main thread in between; no status where git
  // fails it, so that what failed is learnt anew.
  struct KnownRead {
    std::optional<SettingsMark> mark;
    std::optional<RepoStatus> status;
  };
  KnownRead readKnown(const std::filesystem::path& repository) const;
  // Blocking, for a worker: git's status output (`filters` the listing its filters were turned
  // off by) as the status, with what the repository is in the middle of and the changes whose
  // conflict is left in their files marked (`markConflicts`).
  RepoStatus statusFrom(const std::filesystem::path& repository, std::string_view output,
                        std::string_view filters) const;
  // Blocking, for a worker: marks the changes that git recorded as resolved from a conflict
  // while their files, in the work tree or staged, still add conflict markers
  // (`FileChange::markersLeft`). No git run where the index holds no such record (most of the
  // time); else git's listing of it and, where a change is among it, git's check of the work
  // tree and a second of what is staged only for such a file staged and changed again since.
  // Never fails.
  void markConflicts(const std::filesystem::path& repository, RepoStatus& status, std::string_view filters) const;
  // `command` for the paths given on standard input.
  Task<void> runOnPaths(GitArguments command, std::filesystem::path folder, const std::vector<std::string>& paths) const;
  // A configuration value in one scope (or all of them), trimmed; none when unset.
  Task<std::optional<std::string>> config(std::string key, std::filesystem::path folder,
                                          std::optional<GitScope> scope) const;
  Task<GitIdentity> readIdentity(std::filesystem::path folder, std::optional<GitScope> scope) const;
  Task<std::optional<std::string>> homeConfigValue(GitArguments arguments) const;

  GitRunner runner_;
};

}  // namespace quor
