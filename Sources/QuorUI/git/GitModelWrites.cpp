// The model's writes: every one runs through `perform`, which keeps the busy flag, the error
// message, the reload and the shown diff in step.
#include <algorithm>

#include "QuorKit/TextCut.hpp"
#include "QuorUI/git/GitModel.hpp"
#include "QuorUI/git/GitText.hpp"

namespace quor {

namespace {

// The upstream of the current branch, as git names it in a revision.
constexpr const char* upstreamRevision = "@{upstream}";

}  // namespace

Task<void> GitModel::perform(Work work, Outcome done) {
  const auto self = shared_from_this();
  ++running_;
  isBusy.set(true);
  showError(std::nullopt);
  bool failed = false;
  try {
    auto running = work();
    co_await running;
  } catch (...) {
    failed = true;
    showFailure(std::current_exception());
  }
  auto reloading = reload();
  co_await reloading;
  auto refreshing = refreshShownDiff();
  co_await refreshing;
  if (--running_ == 0) isBusy.set(false);
  if (!failed && done) done_.emit(done());
}

// Neither read is part of the operation: one that fails only leaves the count untold.
Task<void> GitModel::movingUpstream(std::string base, Work operation, std::shared_ptr<Moved> moved) {
  const auto self = shared_from_this();
  try {
    auto reading = service_.commitOf(repo, std::move(base));
    moved->before = co_await reading;
  } catch (...) {
  }
  auto running = operation();
  co_await running;
  try {
    auto counting = service_.commitsSince(repo, upstreamRevision, moved->before);
    moved->commits = co_await counting;
  } catch (...) {
  }
}

std::optional<std::string> GitModel::upstream() const { return status.get() ? status.get()->upstream : std::nullopt; }

// The selected change keeps its place; its diff is read again with its current letters.
Task<void> GitModel::refreshShownDiff() {
  const auto self = shared_from_this();
  if (!selectedFile.get() || !status.get()) co_return;
  const auto& changes = status.get()->changes;
  const auto path = selectedFile.get()->path;
  const auto found = std::find_if(changes.begin(), changes.end(), [&](const FileChange& c) { return c.path == path; });
  if (found == changes.end()) co_return;
  auto loading = loadDiff(*found);
  co_await loading;
}

Task<void> GitModel::toggleStage(FileChange file) {
  const auto self = shared_from_this();
  auto work = [this, file]() {
    std::vector<std::string> paths{file.path};
    // An unmerged change is staged to git, but its conflict is what shows: staging it marks it fixed.
    return file.isStagedForCommit() ? service_.unstage(repo, std::move(paths)) : service_.stage(repo, std::move(paths));
  };
  auto performing = perform(std::move(work));
  co_await performing;
}

// One command over the whole work tree, whatever the number of changes: a list of every path
// is matched path by path against every file, which takes git minutes on a large tree.
Task<void> GitModel::stageAll(bool stage) {
  const auto self = shared_from_this();
  if (!status.get()) co_return;
  auto work = [this, stage]() { return stage ? service_.stageAll(repo) : service_.unstageAll(repo); };
  auto performing = perform(std::move(work));
  co_await performing;
}

Task<void> GitModel::discard(FileChange file) {
  const auto self = shared_from_this();
  auto work = [this, file]() {
    std::vector<std::string> paths{file.path};
    return service_.discard(repo, std::move(paths));
  };
  auto performing = perform(std::move(work));
  co_await performing;
}

Task<void> GitModel::commit(LeftMarkers markers) {
  const auto self = shared_from_this();
  // The service's own trimming: a summary of line breaks alone is as empty here as there, so
  // nothing is staged for a commit that could not happen.
  if (trimmingWhitespace(summary.get()).empty()) {
    showError(GitError::emptyMessage().errorDescription(), std::nullopt, GitError::Case::emptyMessage);
    co_return;
  }
  auto work = [this, markers]() { return commitWork(markers); };
  // With nothing staged, the commit takes every change listed.
  const int staged = stagedForCommit();
  const int files = staged > 0 || !status.get() ? staged : static_cast<int>(status.get()->changes.size());
  auto performing = perform(std::move(work), [done = GitText::committed(files, summary.get())] { return done; });
  co_await performing;
}

// With nothing staged, everything listed is staged first: the button said "Commit all". A
// conflict is refused before that, as git says it now, not as the tab last showed it: staged,
// an unmerged file would count as fixed, and its markers would go in. The service's commit
// refuses what is staged in the same way.
Task<void> GitModel::commitWork(LeftMarkers markers) {
  if (stagedForCommit() == 0 && status.get() && !status.get()->changes.empty()) {
    auto reading = service_.status(repo);
    const auto now = co_await reading;
    if (auto refusal = GitService::commitRefusal(now, markers)) throw std::move(*refusal);
    auto staging = service_.stageAll(repo);
    co_await staging;
  }
  auto committing = service_.commit(repo, summary.get(), descriptionText.get(), markers);
  co_await committing;
  summary.set({});
  descriptionText.set({});
}

// What is new is what the upstream gained: the fetch may bring other branches too.
Task<void> GitModel::fetch() {
  const auto self = shared_from_this();
  auto moved = std::make_shared<Moved>();
  auto work = [this, moved]() { return movingUpstream(upstreamRevision, [this] { return service_.fetch(repo); }, moved); };
  auto performing = perform(std::move(work), [this, moved] { return GitText::fetched(moved->commits, upstream()); });
  co_await performing;
}

// What was pulled is what the upstream holds that the branch did not hold before: the pull
// fetches first, so the counts the branch showed may be short of it.
Task<void> GitModel::pull(PullStrategy strategy) {
  const auto self = shared_from_this();
  auto moved = std::make_shared<Moved>();
  auto work = [this, strategy, moved]() {
    return movingUpstream("HEAD", [this, strategy] { return pullWork(strategy); }, moved);
  };
  auto performing = perform(std::move(work), [this, moved] { return GitText::pulled(moved->commits, upstream()); });
  co_await performing;
}

// A refused fast-forward keeps its error and offers merge or rebase.
Task<void> GitModel::pullWork(PullStrategy strategy) {
  bool diverged = false;
  try {
    auto pulling = service_.pull(repo, strategy);
    co_await pulling;
  } catch (const GitError& error) {
    diverged = error.kind() == GitError::Case::cannotFastForward;
    if (!diverged) throw;
  }
  if (diverged) {
    pendingPullChoice.set(true);
    throw GitError::cannotFastForward();
  }
  pendingPullChoice.set(false);
}

// A branch without an upstream before the push is published: it had no commits there to count from.
Task<void> GitModel::push() {
  const auto self = shared_from_this();
  auto moved = std::make_shared<Moved>();
  auto work = [this, moved]() { return movingUpstream(upstreamRevision, [this] { return service_.push(repo); }, moved); };
  auto performing = perform(std::move(work), [this, moved] {
    return GitText::pushed(moved->before ? moved->commits : std::nullopt, !moved->before, upstream());
  });
  co_await performing;
}

Task<void> GitModel::switchBranch(std::string name) {
  const auto self = shared_from_this();
  auto done = [text = GitText::switchedTo(name)] { return text; };
  auto work = [this, name = std::move(name)]() { return service_.switchBranch(repo, name); };
  auto performing = perform(std::move(work), std::move(done));
  co_await performing;
}

Task<void> GitModel::createBranch(std::string name) {
  const auto self = shared_from_this();
  auto done = [text = GitText::switchedToNew(name)] { return text; };
  auto work = [this, name = std::move(name)]() { return service_.createBranch(repo, name); };
  auto performing = perform(std::move(work), std::move(done));
  co_await performing;
}

Task<void> GitModel::saveIdentity(GitIdentity chosen, GitScope scope) {
  const auto self = shared_from_this();
  auto work = [this, chosen = std::move(chosen), scope]() { return service_.setIdentity(chosen, repo, scope); };
  auto performing = perform(std::move(work));
  co_await performing;
}

void GitModel::dismissPullChoice() {
  pendingPullChoice.set(false);
  showError(std::nullopt);
}

}  // namespace quor
