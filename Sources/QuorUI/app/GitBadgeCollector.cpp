/*
 * Builds each project's git badge in two steps: `repositories` walks the project folders on a
 * worker, and `collect` takes that map, reads the statuses and sums them. `collect` flattens the
 * map into one list in project order, and the results come back under the same indexes, which is
 * how a status finds its project again.
 */
#include "QuorUI/app/GitBadgeCollector.hpp"

#include <algorithm>
#include <optional>

#include "QuorKit/Async.hpp"

namespace quor::GitBadgeCollector {
namespace {

struct Repository {
  std::string project;
  std::filesystem::path path;
};

// Turns a failure thrown while the status is awaited into an empty result, so that one unreadable
// repository does not end the whole collection.
Task<std::optional<RepoStatus>> statusOrNone(const GitService& git, std::filesystem::path repository) {
  auto read = git.status(std::move(repository));
  try {
    co_return co_await read;
  } catch (...) {
    co_return std::nullopt;
  }
}

// Borrows `repositories`, so the caller must keep the list alive until this task is done;
// `collect` holds it in its own frame. A batch is awaited to its end before the next is made: ten
// repositories go as 0 to 3, 4 to 7, then 8 and 9.
Task<std::vector<std::optional<RepoStatus>>> statuses(GitService git, const std::vector<Repository>& repositories) {
  std::vector<std::optional<RepoStatus>> results(repositories.size());
  for (std::size_t start = 0; start < repositories.size(); start += parallelRuns) {
    std::size_t end = std::min(start + parallelRuns, repositories.size());
    std::vector<Task<std::optional<RepoStatus>>> batch;
    for (std::size_t index = start; index < end; ++index) batch.push_back(statusOrNone(git, repositories[index].path));
    for (std::size_t index = start; index < end; ++index) {
      auto& read = batch[index - start];
      results[index] = co_await read;
    }
  }
  co_return results;
}

}  // namespace

Task<Repositories> repositories(std::vector<Project> projects) {
  auto walking = onWorker([projects] {
    Repositories found;
    for (const auto& project : projects)
      if (auto list = GitService::findRepos(project.root); !list.empty()) found[project.id] = std::move(list);
    return found;
  });
  co_return co_await walking;
}

Task<std::map<std::string, GitBadge>> collect(GitService git, std::vector<Project> projects, Repositories found) {
  std::vector<Repository> ordered;
  for (const auto& project : projects)
    if (auto entry = found.find(project.id); entry != found.end())
      for (const auto& path : entry->second) ordered.push_back({project.id, path});
  auto reading = statuses(git, ordered);
  auto results = co_await reading;
  std::map<std::string, GitBadge> badges;
  for (std::size_t index = 0; index < ordered.size(); ++index) {
    auto& badge = badges[ordered[index].project];
    // Counted before the check for a result, so an unreadable repository still shows in
    // `repoCount`.
    ++badge.repoCount;
    if (!results[index]) continue;
    badge.changes += static_cast<int>(results[index]->changes.size());
    badge.ahead += results[index]->ahead;
    badge.behind += results[index]->behind;
  }
  co_return badges;
}

}  // namespace quor::GitBadgeCollector
