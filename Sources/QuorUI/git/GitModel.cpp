// The model's state and its two reads: the reload and the selection's diff.
#include "QuorUI/git/GitModel.hpp"

#include <algorithm>

#include "QuorUI/git/GitText.hpp"

namespace quor {
namespace {

// The value of a read, or `fallback` when it fails.
template <class T>
Task<T> valueOr(Task<T> read, T fallback) {
  // The read and the fallback are by-value parameters, so both live in the coroutine's frame while
  // it is suspended. A failure is dropped here: the caller cannot tell it from a read that really
  // gave the fallback's value.
  try {
    co_return co_await read;
  } catch (...) {
  }
  co_return fallback;
}

// Where the repository's settings put its work tree, when the status refused to read it there.
std::optional<std::string> foreignWorkTreeOf(const std::exception_ptr& failure) {
  // Rethrowing a null exception_ptr is undefined behaviour, and reload() passes a null one after
  // every successful status read.
  if (!failure) return std::nullopt;
  try {
    std::rethrow_exception(failure);
  } catch (const GitError& error) {
    if (error.kind() == GitError::Case::workTreeElsewhere) return error.text();
  } catch (...) {
  }
  return std::nullopt;
}

}  // namespace

std::shared_ptr<GitModel> GitModel::create(std::filesystem::path repo, GitService service) {
  return std::shared_ptr<GitModel>(new GitModel(std::move(repo), std::move(service)));
}

GitModel::GitModel(std::filesystem::path repo, GitService service) : repo(std::move(repo)), service_(std::move(service)) {}

bool GitModel::needsIdentity() const { return !identity.get().name || !identity.get().email; }

int GitModel::stagedCount() const {
  if (!status.get()) return 0;
  const auto& changes = status.get()->changes;
  return static_cast<int>(std::count_if(changes.begin(), changes.end(), [](const FileChange& c) { return c.isStaged(); }));
}

int GitModel::stagedForCommit() const { return GitText::stagedForCommit(status.get()); }

void GitModel::showError(std::optional<std::string> message, std::optional<std::string> details,
                         std::optional<GitError::Case> kind) {
  // The message goes last, so whatever reacts to it finds the details and kind that belong to it.
  errorDetails.set(std::move(details));
  errorKind.set(kind);
  errorMessage.set(std::move(message));
}

void GitModel::showFailure(const std::exception_ptr& error) {
  std::optional<GitError::Case> kind;
  try {
    std::rethrow_exception(error);
  } catch (const GitError& gitError) {
    // Rethrowing is how the type behind an exception_ptr is found; for anything but a GitError the
    // kind stays empty.
    kind = gitError.kind();
  } catch (...) {
  }
  showError(describe(error), detailsOf(error), kind);
}

std::optional<std::string> GitModel::detailsOf(const std::exception_ptr& error) {
  try {
    std::rethrow_exception(error);
  } catch (const GitError& gitError) {
    if (!gitError.gitWords().empty()) return gitError.gitWords();
  } catch (...) {
  }
  return std::nullopt;
}

std::string GitModel::describe(const std::exception_ptr& error) {
  try {
    std::rethrow_exception(error);
  } catch (const GitError& gitError) {
    return gitError.errorDescription();
  } catch (const std::exception& other) {
    // An exception with an empty what() falls through to the general sentence, so the text shown
    // is not blank.
    if (*other.what() != '\0') return other.what();
  } catch (...) {
  }
  return "The operation couldn't be completed.";
}

Task<void> GitModel::reload() {
  const auto self = shared_from_this();
  const auto ticket = reloads_.start();
  std::optional<RepoStatus> fresh;
  std::exception_ptr failure;
  try {
    auto read = service_.status(repo);
    fresh = co_await read;
  } catch (...) {
    failure = std::current_exception();
  }
  // If reload B starts while A awaits its status, A stops here and drops its answer, or its
  // failure, leaving the fields to B. The check is repeated after each co_await below, since a
  // newer reload can start during any of them.
  if (!ticket.isNewest()) co_return;
  const auto elsewhere = foreignWorkTreeOf(failure);
  foreignWorkTree.set(elsewhere);
  // A work tree elsewhere is no failure: the tab says where it is instead.
  unreadable.set(fresh || elsewhere ? std::nullopt : std::optional<std::string>(describe(failure)));
  if (!fresh) {
    // Only the status is emptied: branches, history, identity and the selection keep their last
    // values, as the return skips the steps that would change them.
    status.set(std::nullopt);
    co_return;
  }
  status.set(std::move(*fresh));

  // The other reads: a failure empties only its own field.
  auto readingBranches = valueOr(service_.branches(repo), std::vector<std::string>());
  auto names = co_await readingBranches;
  if (!ticket.isNewest()) co_return;
  branches.set(std::move(names));
  auto readingHistory = valueOr(service_.log(repo, historyLimit), std::vector<CommitInfo>());
  auto commits = co_await readingHistory;
  if (!ticket.isNewest()) co_return;
  history.set(std::move(commits));
  auto readingIdentity = valueOr(service_.effectiveIdentity(repo), GitIdentity());
  auto resolved = co_await readingIdentity;
  if (!ticket.isNewest()) co_return;
  identity.set(std::move(resolved));

  const auto& selected = selectedFile.get();
  const auto& changes = status.get()->changes;
  // Matching is by path alone, so a file that was just staged stays selected, with the FileChange
  // stored when it was picked. When the path has left the status, the selection and its diff go
  // together.
  if (selected && std::none_of(changes.begin(), changes.end(), [&](const FileChange& c) { return c.path == selected->path; })) {
    selectedFile.set(std::nullopt);
    diffText.set({});
  }
}

Task<void> GitModel::select(FileChange file) {
  const auto self = shared_from_this();
  // The selection must be set before the load, because loadDiff() discards its text unless the
  // selected path is the one it read. Until that read ends, diffText still holds the previous
  // diff.
  selectedFile.set(file);
  auto loading = loadDiff(std::move(file));
  co_await loading;
}

// The diff is kept only when no newer read started and its change is still the selected one.
Task<void> GitModel::loadDiff(FileChange file) {
  const auto self = shared_from_this();
  const auto ticket = diffReads_.start();
  // A failed read gives an empty text, which replaces the old diff like any other answer.
  auto reading = valueOr(service_.diff(repo, file), std::string());
  auto text = co_await reading;
  // The ticket alone is not enough: reload() can clear the selection during the wait without
  // starting a diff read, so this one would still be the newest and would bring back the diff of a
  // file no longer selected.
  if (!ticket.isNewest() || !selectedFile.get() || selectedFile.get()->path != file.path) co_return;
  diffText.set(std::move(text));
}

}  // namespace quor
