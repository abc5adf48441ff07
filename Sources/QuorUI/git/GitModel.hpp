#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <sigc++/signal.h>

#include "QuorKit/NewestRun.hpp"
#include "QuorKit/Observable.hpp"
#include "QuorKit/Task.hpp"
#include "QuorGit/GitService.hpp"

namespace quor {

// The view model of one repository in a project's Git tab: what git last said (status, local
// branches, recent history, author identity), the change whose diff is shown with that diff,
// the commit message being typed and the busy, error and pull-choice flags. Every read and
// write goes through the git service; no operation fails to its caller, every outcome lands in
// a field. Main thread only.
//
// Always held by a shared pointer: an operation holds the model until it ends, so a view that
// goes meanwhile leaves nothing dangling. Overlapping reads never let an older answer win: only
// the newest reload applies its status, and a diff is kept only while it still belongs to the
// selected change.
class GitModel : public std::enable_shared_from_this<GitModel> {
 public:
  static std::shared_ptr<GitModel> create(std::filesystem::path repo, GitService service);
  GitModel(const GitModel&) = delete;
  GitModel& operator=(const GitModel&) = delete;

  const std::filesystem::path repo;

  Observable<std::optional<RepoStatus>> status;
  Observable<std::vector<std::string>> branches;
  Observable<std::vector<CommitInfo>> history;
  Observable<GitIdentity> identity;
  Observable<std::optional<FileChange>> selectedFile;
  Observable<std::string> diffText;
  // On while any write operation runs, off once the last one has ended.
  Observable<bool> isBusy{false};
  Observable<bool> pendingPullChoice{false};
  Observable<std::optional<std::string>> errorMessage;
  // git's own words behind the error message, where the message says in a sentence what they
  // mean (a refused push); set before the message, and cleared with it.
  Observable<std::optional<std::string>> errorDetails;
  // Which of git's failures the error message says, where it is one (a refusal to commit
  // conflict markers offers to commit anyway); set before the message, and cleared with it.
  Observable<std::optional<GitError::Case>> errorKind;
  // Where the repository's own settings put its work tree, when that is not the repository's
  // folder (as git gave the path): nothing there is read, and the tab offers nothing to do.
  Observable<std::optional<std::string>> foreignWorkTree;
  // Why the last status read failed (git's own words), until a read succeeds: a status that
  // cannot be read says nothing of the repository, least of all that it is clean, and nothing
  // is offered to do in it meanwhile.
  Observable<std::optional<std::string>> unreadable;
  Observable<std::string> summary;
  Observable<std::string> descriptionText;

  static constexpr int historyLimit = 30;

  // Git cannot commit without both a name and an email.
  bool needsIdentity() const;
  // The changes whose index letter is none of ".", "?" and a space.
  int stagedCount() const;
  // Those of them a commit of the staged changes takes: an unmerged change is left out.
  int stagedForCommit() const;

  // Reads status, then branches, history and identity, one after another.
  Task<void> reload();
  // Makes the change the selected one at once, then loads its diff.
  Task<void> select(FileChange file);

  // The writes: each clears the error, runs its git work, keeps a failure as the error
  // message, then reloads and re-reads the shown diff.
  Task<void> toggleStage(FileChange file);
  Task<void> stageAll(bool stage);
  Task<void> discard(FileChange file);
  // `markers` keeps conflict markers left in files resolved from a conflict, which a commit
  // otherwise refuses: "Commit anyway".
  Task<void> commit(LeftMarkers markers = LeftMarkers::refuse);
  Task<void> fetch();
  Task<void> pull(PullStrategy strategy);
  Task<void> push();
  Task<void> switchBranch(std::string name);
  Task<void> createBranch(std::string name);
  Task<void> saveIdentity(GitIdentity identity, GitScope scope);
  void dismissPullChoice();

  // The text shown for an error, and git's words behind it where the text is a sentence of ours.
  static std::string describe(const std::exception_ptr& error);
  static std::optional<std::string> detailsOf(const std::exception_ptr& error);

  // What a commit, a branch switch, a fetch, a pull or a push that went through did
  // ("Committed 2 files: Fix the login", "Switched to branch main", "Pulled 2 commits from
  // origin/main"), told once the model shows the repository as it now is.
  sigc::signal<void(const std::string&)>& signalDone() { return done_; }

 private:
  GitModel(std::filesystem::path repo, GitService service);

  using Work = std::function<Task<void>()>;
  // What the work did, in words, read once the model shows its result.
  using Outcome = std::function<std::string()>;
  // The commits the upstream branch gained over what `base` named before an operation: what a
  // fetch brought, a pull took in, a push sent; none when that could not be read.
  struct Moved {
    std::optional<std::string> before;
    std::optional<int> commits;
  };
  // `done`, when given, is told once the work went through.
  Task<void> perform(Work work, Outcome done = {});
  // Runs `operation` and counts what it moved (`Moved`) into `moved`.
  Task<void> movingUpstream(std::string base, Work operation, std::shared_ptr<Moved> moved);
  std::optional<std::string> upstream() const;
  Task<void> refreshShownDiff();
  Task<void> pullWork(PullStrategy strategy);
  Task<void> commitWork(LeftMarkers markers);
  // Shows `message` with git's `details` behind it and the failure's `kind`, or clears them all.
  void showError(std::optional<std::string> message, std::optional<std::string> details = std::nullopt,
                 std::optional<GitError::Case> kind = std::nullopt);
  // Shows what failed, as `describe` and `detailsOf` tell it, and which of git's failures it is.
  void showFailure(const std::exception_ptr& error);
  Task<void> loadDiff(FileChange file);

  const GitService service_;
  int running_ = 0;
  Observable<bool> reloading_{false};
  Observable<bool> readingDiff_{false};
  NewestRun reloads_{reloading_};
  NewestRun diffReads_{readingDiff_};
  sigc::signal<void(const std::string&)> done_;
};

}  // namespace quor
