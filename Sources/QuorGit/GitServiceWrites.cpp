// The write side: every operation that changes a repository, its branches, its remote-tracking
// state or the global configuration, and the classification of git's failure output.
#include <glib.h>

#include <algorithm>
#include <memory>
#include <unordered_map>
#include <unordered_set>

#include "QuorKit/HomeFolder.hpp"
#include "QuorKit/Utf8.hpp"
#include "QuorGit/CancellationError.hpp"
#include "QuorGit/GitArguments.hpp"
#include "QuorGit/GitService.hpp"
#include "QuorKit/TextCut.hpp"
#include "QuorGit/LineTail.hpp"

namespace quor {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view authenticationMarkers[] = {
    "Authentication failed",        "Permission denied (publickey)", "could not read Username",
    "could not read Password",      "Invalid username or password",  "Repository not found",
};

// How many of a failed clone's last lines explain the failure.
constexpr std::size_t cloneFailureLines = 6;

// The lines a clone prints as it goes ("Cloning into 'x'...", "Receiving objects:  45% (…)"),
// which say nothing of why it failed.
constexpr std::string_view cloneProgressStarts[] = {
    "Cloning into ",          "remote: Enumerating objects:", "remote: Counting objects:",
    "remote: Compressing objects:", "remote: Total ",       "Receiving objects:",
    "Resolving deltas:",      "Updating files:",             "Checking connectivity:"};

bool isCloneProgress(std::string_view line) {
  return std::ranges::any_of(cloneProgressStarts, [&](std::string_view start) { return line.starts_with(start); });
}

// git opens a failed clone's report with the line that says what failed ("fatal: '/srv/app.git'
// does not appear to be a git repository"); the lines after it are general advice ("Could not
// read from remote repository.", "Please make sure you have the correct access rights…"). That
// line is what the failure says, as a sentence; a report without one is said whole.
GitError cloneFailure(std::string_view text, std::int32_t code) {
  GitError error = GitService::classify(text, code);
  if (error.kind() != GitError::Case::commandFailed) return error;
  constexpr std::string_view fatal = "fatal: ";
  for (const auto line : nonEmptyPieces(text, '\n')) {
    if (!line.starts_with(fatal)) continue;
    std::string said(trimmingWhitespace(line.substr(fatal.size())));
    if (said.empty()) break;
    said[0] = g_ascii_toupper(said[0]);
    if (!said.ends_with('.')) said += '.';
    return GitError::commandFailed(code, std::move(said));
  }
  return error;
}

std::string_view trimmedSpacesAndTabs(std::string_view line) {
  const auto first = line.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  return line.substr(first, line.find_last_not_of(" \t") - first + 1);
}

const char* pullFlag(PullStrategy strategy) {
  switch (strategy) {
    case PullStrategy::ffOnly: return "--ff-only";
    case PullStrategy::merge: return "--no-rebase";
    case PullStrategy::rebase: return "--rebase";
  }
  return "--ff-only";
}

// git's refusal of a push because the remote's branch moved on: "! [rejected] main -> main
// (fetch first)" when this repository has not even fetched its new commits, "(non-fast-forward)"
// when it has.
bool remoteHasNewerCommits(std::string_view text) {
  const auto says = [](std::string_view line, std::string_view words) {
    return line.find(words) != std::string_view::npos;
  };
  for (const auto line : nonEmptyPieces(text, '\n'))
    if (says(line, "[rejected]") && (says(line, "(fetch first)") || says(line, "(non-fast-forward)"))) return true;
  return false;
}

// A rename's original path, by its new path: unstaging or restoring a rename must take both
// paths, or the old one stays behind as a staged deletion.
std::unordered_map<std::string, std::string> renameOrigins(const RepoStatus& status) {
  std::unordered_map<std::string, std::string> origins;
  for (const auto& change : status.changes)
    if (change.originalPath && (change.index == 'R' || change.worktree == 'R')) origins[change.path] = *change.originalPath;
  return origins;
}

// The paths with the original path of each renamed one after it.
std::vector<std::string> withRenameOrigins(const RepoStatus& status, const std::vector<std::string>& paths) {
  const auto origins = renameOrigins(status);
  std::vector<std::string> result;
  for (const auto& path : paths) {
    result.push_back(path);
    if (auto original = origins.find(path); original != origins.end()) result.push_back(original->second);
  }
  return result;
}

// The caller's paths split into those the status lists as untracked and all others, in order,
// a rename's original path joining its new path.
std::pair<std::vector<std::string>, std::vector<std::string>> discardGroups(const RepoStatus& status,
                                                                            const std::vector<std::string>& paths) {
  std::unordered_set<std::string> untracked;
  for (const auto& change : status.changes)
    if (change.isUntracked()) untracked.insert(change.path);
  std::vector<std::string> tracked, removed;
  for (const auto& path : paths) (untracked.contains(path) ? removed : tracked).push_back(path);
  return {withRenameOrigins(status, tracked), std::move(removed)};
}

}  // namespace

GitError GitService::classify(std::string_view text, std::int32_t code) {
  std::vector<std::string_view> lines;
  for (auto line : nonEmptyPieces(text, '\n')) lines.push_back(trimmedSpacesAndTabs(line));
  for (auto marker : authenticationMarkers)
    for (auto line : lines)
      if (line.find(marker) != std::string_view::npos) return GitError::authFailed(std::string(line));
  if (text.find("Not possible to fast-forward") != std::string_view::npos) return GitError::cannotFastForward();
  // "Committer identity unknown" or "Author identity unknown", then how to set it up.
  if (text.find("*** Please tell me who you are.") != std::string_view::npos)
    return GitError::identityUnknown(std::string(trimmingWhitespace(text)));
  if (text.find("not a git repository") != std::string_view::npos) return GitError::notARepo();
  return GitError::commandFailed(code, std::string(trimmingWhitespace(text)));
}

Task<void> GitService::run(GitArguments arguments, fs::path folder, double timeout,
                           std::string input) const {
  const auto result =
      co_await runner_.runRaw(std::move(arguments), std::move(folder), timeout, GitRunner::Output{}, std::move(input));
  if (result.code != 0) throw classify(result.stderr.empty() ? result.stdout : result.stderr, result.code);
}

Task<void> GitService::runOnPaths(GitArguments command, fs::path folder, const std::vector<std::string>& paths) const {
  return run(command.pathsFromInput(), std::move(folder), localTimeout, GitArguments::pathInput(paths));
}

Task<void> GitService::stage(fs::path repository, std::vector<std::string> paths) const {
  if (paths.empty()) co_return;
  const GitService self = *this;
  co_await self.requireOwnWorkTree(repository);
  const GitArguments add{"add"};
  auto work = self.runOnPaths(add, std::move(repository), paths);
  co_await work;
}

Task<void> GitService::unstage(fs::path repository, std::vector<std::string> paths) const {
  if (paths.empty()) co_return;
  const GitService self = *this;
  const auto status = co_await self.status(repository);
  // Without a first commit there is nothing to restore from: the paths leave the index.
  const auto command = status.hasCommits ? GitArguments{"restore", "--staged"} : GitArguments{"rm", "--cached", "-r", "-q"};
  const auto withOrigins = withRenameOrigins(status, paths);
  auto work = self.runOnPaths(command, repository, withOrigins);
  co_await work;
}

Task<void> GitService::stageAll(fs::path repository) const {
  const GitService self = *this;
  co_await self.requireOwnWorkTree(repository);
  const auto add = GitArguments{"add", "--all"}.wholeTree();
  co_await self.run(add, std::move(repository));
}

Task<void> GitService::unstageAll(fs::path repository) const {
  const GitService self = *this;
  co_await self.requireOwnWorkTree(repository);
  const auto head = GitArguments::passiveRead({"rev-parse", "--quiet", "--verify", "HEAD"});
  const auto found = co_await self.runner_.runRaw(head, repository, localTimeout);
  // Without a first commit there is nothing to restore from: everything leaves the index.
  auto command = found.code == 0 ? GitArguments{"restore", "--staged"}
                                  : GitArguments{"rm", "--cached", "-r", "-q", "--ignore-unmatch"};
  co_await self.run(command.wholeTree(), std::move(repository));
}

Task<void> GitService::discard(fs::path repository, std::vector<std::string> paths) const {
  const GitService self = *this;
  const auto status = co_await self.status(repository);
  const auto [tracked, untracked] = discardGroups(status, paths);
  if (!tracked.empty()) {
    const GitArguments restore{"restore", "--source=HEAD", "--staged", "--worktree"};
    auto work = self.runOnPaths(restore, repository, tracked);
    co_await work;
  }
  if (!untracked.empty()) {
    const auto clean = GitArguments{"clean", "-f"}.paths(untracked);
    co_await self.run(clean, repository);
    // git answers success for a path it left in place (a folder, a nested repository).
    for (const auto& path : untracked) {
      std::error_code error;
      if (fs::exists(fs::symlink_status(repository / path, error)))
        throw GitError::commandFailed(1, "Could not discard " + lossyUTF8(path));
    }
  }
}

Task<void> GitService::commit(fs::path repository, std::string summary, std::string description,
                              LeftMarkers markers) const {
  const GitService self = *this;
  const auto message = std::string(trimmingWhitespace(summary));
  if (message.empty()) throw GitError::emptyMessage();
  // The status makes sure the work tree is the repository's own, as every write does first.
  const auto status = co_await self.status(repository);
  if (auto refusal = commitRefusal(status, markers)) throw std::move(*refusal);
  const auto test = GitArguments::passiveDiff({"--cached", "--quiet"});
  const auto staged = co_await self.runner_.runRaw(test, repository, localTimeout);
  if (staged.code == 0) throw GitError::nothingToCommit();
  if (staged.code != 1) throw classify(staged.stderr, staged.code);
  // The message comes on standard input: a description of any length fits, which a command
  // line cannot promise. Summary and description are one paragraph each, as two "-m" give.
  std::string text = message + "\n";
  if (auto body = trimmingWhitespace(description); !body.empty()) text.append("\n").append(body).append("\n");
  const GitArguments arguments{"commit", "--file=-"};
  co_await self.run(arguments, repository, localTimeout, std::move(text));
}

Task<void> GitService::fetch(fs::path repository) const {
  const GitService self = *this;
  co_await self.requireOwnWorkTree(repository);
  const GitArguments arguments{"fetch", "--prune"};
  co_await self.run(arguments, std::move(repository), remoteTimeout);
}

Task<void> GitService::pull(fs::path repository, PullStrategy strategy) const {
  const GitService self = *this;
  const auto status = co_await self.status(repository);
  if (!status.upstream) throw GitError::noUpstream();
  const GitArguments arguments{"pull", pullFlag(strategy)};
  const auto pulled = co_await self.runner_.runRaw(arguments, repository, remoteTimeout);
  if (pulled.code == 0) co_return;
  const auto failure = pulled.stderr.empty() ? pulled.stdout : pulled.stderr + "\n" + pulled.stdout;
  const auto unmergedListing = GitArguments::passiveDiff({"--name-only", "--diff-filter=U"});
  const auto listing = co_await self.runner_.runRaw(unmergedListing, repository, localTimeout);
  const auto unmerged = nonEmptyPieces(listing.stdout, '\n');
  if (!unmerged.empty()) throw GitError::conflicts({unmerged.begin(), unmerged.end()});
  throw classify(failure, pulled.code);
}

Task<void> GitService::push(fs::path repository) const {
  const GitService self = *this;
  const auto status = co_await self.status(repository);
  if (!status.branch)
    throw GitError::commandFailed(-1, "Can't push from a detached HEAD. Switch to a branch first.");
  // A branch with an upstream has its remote; without one, git's complaint about "origin" would
  // read as a broken remote when there is none at all.
  if (!status.upstream) {
    const auto listing = GitArguments::passiveRead({"remote"});
    const auto remotes = co_await self.git(listing, repository);
    if (trimmingWhitespace(remotes).empty()) throw GitError::commandFailed(-1, noRemoteText);
  }
  auto arguments = status.upstream ? GitArguments{"push"} : GitArguments{"push", "-u"}.names({"origin", *status.branch});
  const auto pushed = co_await self.runner_.runRaw(arguments, repository, remoteTimeout);
  if (pushed.code == 0) co_return;
  const auto& said = pushed.stderr.empty() ? pushed.stdout : pushed.stderr;
  if (remoteHasNewerCommits(said)) throw GitError::pushRejected(std::string(trimmingWhitespace(said)));
  throw classify(said, pushed.code);
}

Task<void> GitService::switchBranch(fs::path repository, std::string name) const {
  const GitService self = *this;
  co_await self.requireOwnWorkTree(repository);
  const auto arguments = GitArguments{"switch"}.names({std::move(name)});
  co_await self.run(arguments, std::move(repository));
}

// The name is the value of -c, which git never reads as an option.
Task<void> GitService::createBranch(fs::path repository, std::string name) const {
  const GitService self = *this;
  co_await self.requireOwnWorkTree(repository);
  const GitArguments arguments{"switch", "-c", std::move(name)};
  co_await self.run(arguments, std::move(repository));
}

Task<void> GitService::initRepository(fs::path folder, std::string branch) const {
  const GitArguments arguments{"init", "--initial-branch=" + branch};
  co_await run(arguments, std::move(folder));
}

Task<void> GitService::clone(std::string url, fs::path parent, std::string name, GitRunner::LineCallback onLine,
                             std::stop_token stop) const {
  auto tail = std::make_shared<LineTail>();
  auto record = [tail, onLine = std::move(onLine)](const std::string& line) {
    if (!isCloneProgress(line)) tail->add(line);
    if (onLine) onLine(line);
  };
  const auto arguments = GitArguments{"clone", "--progress"}.paths({std::move(url), std::move(name)});
  const auto code = co_await runner_.stream(arguments.list(), std::move(parent), std::move(record), stop);
  if (stop.stop_requested()) throw CancellationError();
  if (code != 0) throw cloneFailure(tail->last(cloneFailureLines), code);
}

Task<void> GitService::setGlobalConfig(std::string key, std::string value) const {
  const GitArguments arguments{"config", "--global", std::move(key), std::move(value)};
  co_await run(arguments, realHomeFolder());
}

}  // namespace quor
