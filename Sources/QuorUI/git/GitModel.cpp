// The model's state and its two reads: the reload and the selection's diff.
#include "QuorUI/git/GitModel.hpp"

#include <algorithm>

namespace quor {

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

std::string GitModel::describe(const std::exception_ptr& error) {
  try {
    std::rethrow_exception(error);
  } catch (const GitError& gitError) {
    return gitError.errorDescription();
  } catch (const std::exception& other) {
    if (*other.what() != '\0') return other.what();
  } catch (...) {
  }
  return "The operation couldn't be completed.";
}

Task<void> GitModel::reload() {
  const auto self = shared_from_this();
  const auto ticket = reloads_.start();
  std::optional<RepoStatus> fresh;
  try {
    auto read = service_.status(repo);
    fresh = co_await read;
  } catch (...) {
    if (ticket.isNewest()) {
      status.set(std::nullopt);
      errorMessage.set(describe(std::current_exception()));
    }
  }
  if (!fresh || !ticket.isNewest()) co_return;
  status.set(std::move(*fresh));

  std::vector<std::string> names;
  try {
    auto read = service_.branches(repo);
    names = co_await read;
  } catch (...) {
  }
  if (!ticket.isNewest()) co_return;
  branches.set(std::move(names));

  std::vector<CommitInfo> commits;
  try {
    auto read = service_.log(repo, historyLimit);
    commits = co_await read;
  } catch (...) {
  }
  if (!ticket.isNewest()) co_return;
  history.set(std::move(commits));

  GitIdentity resolved;
  try {
    auto read = service_.effectiveIdentity(repo);
    resolved = co_await read;
  } catch (...) {
  }
  if (!ticket.isNewest()) co_return;
  identity.set(std::move(resolved));

  const auto& selected = selectedFile.get();
  const auto& changes = status.get()->changes;
  if (selected && std::none_of(changes.begin(), changes.end(), [&](const FileChange& c) { return c.path == selected->path; })) {
    selectedFile.set(std::nullopt);
    diffText.set({});
  }
}

Task<void> GitModel::select(FileChange file) {
  const auto self = shared_from_this();
  selectedFile.set(file);
  const auto ticket = diffReads_.start();
  std::string text;
  try {
    auto read = service_.diff(repo, file);
    text = co_await read;
  } catch (...) {
  }
  applyDiff(ticket, file.path, std::move(text));
}

void GitModel::applyDiff(const NewestRun::Ticket& ticket, const std::string& path, std::string text) {
  if (!ticket.isNewest() || !selectedFile.get() || selectedFile.get()->path != path) return;
  diffText.set(std::move(text));
}

}  // namespace quor
