// The frame every git operation shares, the repository status and the repository search.
#include <glib.h>

#include <algorithm>
#include <unordered_set>

#include "QuorKit/Async.hpp"
#include "QuorKit/TextCut.hpp"
#include "QuorGit/ConflictMarkers.hpp"
#include "QuorGit/GitArguments.hpp"
#include "QuorGit/GitOperationReader.hpp"
#include "QuorGit/GitService.hpp"
#include "QuorGit/GitStatusParser.hpp"
#include "QuorGit/KnownSettings.hpp"
#include "QuorGit/SettingsMark.hpp"

namespace quor {
namespace {

namespace fs = std::filesystem;

constexpr int deepestListedLevel = 2;

// Names in code-point order after canonical composition, so equal names sort together.
std::string sortKey(const std::string& name) {
  gchar* normal = g_utf8_normalize(name.c_str(), static_cast<gssize>(name.size()), G_NORMALIZE_NFC);
  if (normal == nullptr) return name;
  std::string key = normal;
  g_free(normal);
  return key;
}

std::vector<fs::path> visibleEntries(const fs::path& folder) {
  std::vector<std::pair<std::string, fs::path>> entries;
  std::error_code error;
  for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    const auto name = it->path().filename().string();
    if (!name.starts_with('.')) entries.emplace_back(sortKey(name), it->path());
  }
  if (error) return {};
  std::stable_sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<fs::path> paths;
  for (auto& entry : entries) paths.push_back(std::move(entry.second));
  return paths;
}

void visit(const fs::path& folder, int depth, std::vector<fs::path>& found) {
  std::error_code error;
  if (fs::exists(folder / ".git", error)) {
    found.push_back(folder);
    return;
  }
  if (depth > deepestListedLevel) return;
  for (const auto& entry : visibleEntries(folder)) {
    if (GitService::skipNames().contains(entry.filename().string())) continue;
    // Symbolic links are not followed: only a real folder is entered.
    if (!fs::is_directory(fs::symlink_status(entry, error)) || error) continue;
    visit(entry, depth + 1, found);
  }
}

// git's "not a git repository" complaint as notARepo; any other failure as it is.
GitError readFailure(const GitError& error) {
  if (error.kind() == GitError::Case::commandFailed && error.text().find("not a git repository") != std::string::npos)
    return GitError::notARepo();
  return error;
}

// The status as the layer reads it: every file, untracked ones too; submodules by their commits.
GitArguments statusArguments() {
  return GitArguments::passiveRead({"status", "--porcelain=v2", "--branch", "-z", "--untracked-files=all",
                                    GitArguments::ignoreDirtySubmodules});
}

// Paths stay git's bytes: a name that is not UTF-8 must still reach the file on disk.
GitRunner::Output bytesOutput() {
  GitRunner::Output output;
  output.bytes = true;
  return output;
}

// The folder's real path (git gives its work tree's), or the path as given when it has none.
fs::path realPath(const fs::path& folder) {
  std::error_code error;
  auto real = fs::canonical(folder, error);
  return error ? folder.lexically_normal() : real;
}

}  // namespace

// Never destroyed: a search for repositories still running on a worker when the process exits
// goes on reading it.
const std::unordered_set<std::string>& GitService::skipNames() {
  static const auto& names = *new std::unordered_set<std::string>{"node_modules", ".dart_tool", "build", "dist",
                                                                  ".next",        "venv",       ".venv", "Pods"};
  return names;
}

std::vector<fs::path> GitService::findRepos(const fs::path& root) {
  std::vector<fs::path> found;
  visit(root, 0, found);
  return found;
}

Task<std::string> GitService::git(GitArguments arguments, fs::path repository, double timeout,
                                  GitRunner::Output output) const {
  try {
    co_return co_await runner_.run(std::move(arguments), std::move(repository), timeout, output);
  } catch (const GitError& error) {
    throw readFailure(error);
  }
}

Task<void> GitService::requireOwnWorkTree(fs::path repository) const {
  const auto arguments = GitArguments::passiveLookup({"rev-parse", "--show-toplevel"});
  auto top = co_await git(arguments, repository, localTimeout, bytesOutput());
  if (top.ends_with('\n')) top.pop_back();
  if (realPath(top) != realPath(repository)) throw GitError::workTreeElsewhere(std::move(top));
}

Task<std::optional<GitService::Places>> GitService::places(fs::path repository) const {
  const auto arguments = GitArguments::passiveLookup(
      {"rev-parse", "--path-format=absolute", "--git-dir", "--git-common-dir", "--show-toplevel"});
  const auto output = co_await git(arguments, std::move(repository), localTimeout, bytesOutput());
  std::vector<std::string_view> lines;
  for (std::string_view rest = output; !rest.empty();) {
    const auto end = rest.find('\n');
    if (end == std::string_view::npos) co_return std::nullopt;
    lines.push_back(rest.substr(0, end));
    rest.remove_prefix(end + 1);
  }
  if (lines.size() != 3) co_return std::nullopt;
  co_return Places{fs::path(lines[0]), fs::path(lines[1]), std::string(lines[2])};
}

Task<std::string> GitService::learnFilterListing(fs::path repository, std::optional<SettingsMark> mark) const {
  const GitService self = *this;
  auto asking = self.places(repository);
  auto listing = self.runner_.runRaw(GitArguments::filterListing(), repository, localTimeout, bytesOutput());
  // Both are waited for whatever either does; the place's failure comes first.
  std::optional<Places> found;
  GitResult filters;
  std::exception_ptr failure;
  try {
    found = co_await asking;
  } catch (...) {
    failure = std::current_exception();
  }
  try {
    filters = co_await listing;
  } catch (...) {
    if (!failure) failure = std::current_exception();
  }
  if (failure) std::rethrow_exception(failure);
  if (!found) co_await self.requireOwnWorkTree(repository);
  else if (realPath(found->workTree) != realPath(repository)) throw GitError::workTreeElsewhere(found->workTree);
  // git answers 1 when nothing matched: there are no filters.
  if (filters.code != 0 && filters.code != 1) throw readFailure(GitRunner::failure(filters));
  // Kept only where git reads its settings from the very files the mark is of.
  if (mark && found && realPath(found->gitFolder) == realPath(mark->gitFolder) &&
      realPath(found->commonFolder) == realPath(mark->commonFolder) && !GitArguments::includesOtherFiles(filters.stdout))
    KnownSettings::shared().keep(self.runner_, repository, std::move(*mark), filters.stdout);
  co_return std::move(filters.stdout);
}

GitService::KnownRead GitService::readKnown(const fs::path& repository) const {
  // Taken before git is asked: whatever changes after it makes the next mark differ.
  KnownRead read{SettingsMark::of(repository), std::nullopt};
  if (!read.mark) return read;
  const auto filters = KnownSettings::shared().filterListing(runner_, repository, *read.mark);
  if (!filters) return read;
  auto arguments = statusArguments().withoutFilters(*filters);
  arguments.inRepository(fs::absolute(read.mark->gitFolder).string(), fs::absolute(repository).string());
  auto result = runner_.runBlocking(std::move(arguments), repository, localTimeout, bytesOutput());
  // A git folder git no longer takes for one: what git makes of the folder now is learnt anew.
  if (result.code != 0) return read;
  read.status = statusFrom(repository, result.stdout, *filters);
  return read;
}

RepoStatus GitService::statusFrom(const fs::path& repository, std::string_view output, std::string_view filters) const {
  auto status = GitStatusParser::parse(output);
  status.operation = GitOperationReader::read(repository);
  markConflicts(repository, status, filters);
  return status;
}

Task<RepoStatus> GitService::status(fs::path repository) const {
  const GitService self = *this;
  auto reading = onWorker([self, repository] { return self.readKnown(repository); });
  auto read = co_await reading;
  if (read.status) co_return std::move(*read.status);
  auto learning = self.learnFilterListing(repository, std::move(read.mark));
  auto filters = co_await learning;
  auto asking = self.git(statusArguments().withoutFilters(filters), repository, localTimeout, bytesOutput());
  auto output = co_await asking;
  auto reckoning = onWorker([self, repository, output = std::move(output), filters = std::move(filters)] {
    return self.statusFrom(repository, output, filters);
  });
  co_return co_await reckoning;
}

std::optional<GitError> GitService::commitRefusal(const RepoStatus& status, LeftMarkers markers) {
  std::vector<std::string> conflicted;
  for (const auto& change : status.changes)
    if (change.isInConflict()) conflicted.push_back(change.path);
  if (std::ranges::any_of(status.changes, &FileChange::isUnmerged)) return GitError::stillInConflict(std::move(conflicted));
  if (!conflicted.empty() && markers == LeftMarkers::refuse) return GitError::markersLeft(std::move(conflicted));
  return std::nullopt;
}

// git keeps the stages of every conflict it resolved in the index, however the conflict was
// taken out of it (its "resolve undo" record, from which `git checkout -m` brings a conflict
// back), whatever made it: a merge, a rebase, a stash applied, a squashed merge, a cherry-pick
// or a patch applied without a commit. A file of that record counts as in conflict while git's
// own check finds markers among the lines it adds to the last commit.
void GitService::markConflicts(const fs::path& repository, RepoStatus& status, std::string_view filters) const {
  const bool otherIndex = runner_.extraEnvironment().contains("GIT_INDEX_FILE") || g_getenv("GIT_INDEX_FILE") != nullptr;
  if (!otherIndex && !ConflictMarkers::mayHoldResolvedConflicts(repository)) return;
  const auto run = [&](GitArguments arguments) {
    arguments.withoutFilters(filters);
    return runner_.runBlocking(std::move(arguments), repository, localTimeout, bytesOutput());
  };
  const auto listing = run(GitArguments::passiveLookup({"ls-files", "-z", "--resolve-undo"}));
  if (listing.code != 0) return;
  const auto resolved = ConflictMarkers::resolvedPaths(listing.stdout);
  std::vector<std::string> inWorkTree, stagedBeside;
  for (const auto& change : status.changes) {
    if (change.isUnmerged() || !resolved.contains(change.path)) continue;
    inWorkTree.push_back(change.path);
    // Staged, then changed again: the markers may be in what was staged alone.
    if (change.isStaged() && change.worktree != '.' && status.hasCommits) stagedBeside.push_back(change.path);
  }
  std::unordered_set<std::string> marked;
  for (const auto& [paths, staged] : {std::pair{&inWorkTree, false}, std::pair{&stagedBeside, true}}) {
    if (paths->empty()) continue;
    const auto checked = run(ConflictMarkers::check(*paths, staged, status.hasCommits));
    // git answers 0 when the lines are clean, and a failure above 127.
    if (checked.code > 127) continue;
    marked.merge(ConflictMarkers::reportedIn(checked.stdout, *paths));
  }
  for (auto& change : status.changes)
    if (marked.contains(change.path)) change.markersLeft = true;
}

}  // namespace quor
