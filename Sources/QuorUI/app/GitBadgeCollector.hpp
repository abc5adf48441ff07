#pragma once
#include <cstddef>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "QuorKit/Task.hpp"
#include "QuorCore/projects/Project.hpp"
#include "QuorGit/GitService.hpp"
#include "QuorUI/app/GitBadge.hpp"

namespace quor {

// Sums `git status` over the repositories of each project. The repository walk runs on a worker
// thread; at most `parallelRuns` statuses run at once, and their results are summed in the
// order the repositories were found, so the badges never depend on which run ends first. A
// repository whose status fails is counted and adds nothing; a project without one gets none.
namespace GitBadgeCollector {

inline constexpr std::size_t parallelRuns = 4;

using Repositories = std::map<std::string, std::vector<std::filesystem::path>>;

// The repositories under each project's folder (projects without one left out), found on a
// worker thread.
Task<Repositories> repositories(std::vector<Project> projects);

// The badges of the projects from their repositories.
Task<std::map<std::string, GitBadge>> collect(GitService git, std::vector<Project> projects, Repositories found);

}  // namespace GitBadgeCollector
}  // namespace quor
