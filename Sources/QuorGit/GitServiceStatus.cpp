// The frame every git operation shares, the repository status and the repository search.
#include <glib.h>

#include <algorithm>

#include "QuorKit/Async.hpp"
#include "QuorGit/GitArguments.hpp"
#include "QuorGit/GitOperationReader.hpp"
#include "QuorGit/GitService.hpp"
#include "QuorGit/GitStatusParser.hpp"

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
    if (error.kind() == GitError::Case::commandFailed && error.text().find("not a git repository") != std::string::npos)
      throw GitError::notARepo();
    throw;
  }
}

Task<void> GitService::requireOwnWorkTree(fs::path repository) const {
  const auto arguments = GitArguments::passiveRead({"rev-parse", "--show-toplevel"});
  GitRunner::Output bytes;
  bytes.bytes = true;
  auto top = co_await git(arguments, repository, localTimeout, bytes);
  if (top.ends_with('\n')) top.pop_back();
  if (realPath(top) != realPath(repository)) throw GitError::workTreeElsewhere(std::move(top));
}

Task<RepoStatus> GitService::status(fs::path repository) const {
  const GitService self = *this;
  co_await self.requireOwnWorkTree(repository);
  const auto arguments = GitArguments::passiveRead({"status", "--porcelain=v2", "--branch", "-z",
                                                    "--untracked-files=all", GitArguments::ignoreDirtySubmodules});
  // Paths stay git's bytes: a name that is not UTF-8 must still reach the file on disk.
  GitRunner::Output bytes;
  bytes.bytes = true;
  const auto output = co_await self.git(arguments, repository, localTimeout, bytes);
  auto status = GitStatusParser::parse(output);
  auto operation = onWorker([repository] { return GitOperationReader::read(repository); });
  status.operation = co_await operation;
  co_return status;
}

}  // namespace quor
