// The project scan and the git summary.
#include <algorithm>

#include "QuorCore/projects/FolderTree.hpp"
#include "QuorKit/Async.hpp"
#include "QuorUI/app/AppModel.hpp"
#include "QuorUI/app/GitBadgeCollector.hpp"

namespace quor {

Task<void> AppModel::refresh() {
  auto ticket = scans_.start();
  std::weak_ptr<int> alive = alive_;
  auto scanning = scanCurrentRoot(alive, ticket);
  auto result = co_await scanning;
  // A later scan started meanwhile applies its own result; this one only ends.
  if (alive.expired() || !ticket.isNewest()) co_return;
  applyScan(std::move(result));
  publishSnapshot();
  hasScanned_.set(true);
  if (auto link = queuedURL_.get()) {
    queuedURL_.set(std::nullopt);
    auto replay = handle(*link);
    co_await replay;
    if (alive.expired()) co_return;
  }
  refreshGit().detach();
}

// Scans until the projects folder read before the scan is still the folder in the settings, so
// a folder changed during a scan never shows the old folder's projects. The folder's own
// listing (for the folders view's empty state) is read in the same trip off the main thread.
Task<AppModel::ScanResult> AppModel::scanCurrentRoot(std::weak_ptr<int> alive, const NewestRun::Ticket& ticket) {
  auto root = currentSettings().scanRoot;
  ProjectScanner scanner(ProjectScanner::defaultSkips(), overrides_);
  while (true) {
    auto scan = onWorker([scanner, root] {
      return ScanResult{scanner.scanTree(root), FolderTree::entries(root, ProjectScanner::defaultSkips()).size()};
    });
    auto result = co_await scan;
    if (alive.expired() || !ticket.isNewest() || currentSettings().scanRoot == root) co_return result;
    root = currentSettings().scanRoot;
  }
}

void AppModel::applyScan(ScanResult result) {
  std::vector<Project> apps;
  for (const auto& node : result.nodes)
    for (auto& app : node.apps()) apps.push_back(std::move(app));
  scanFolderEntries_.set(result.folderEntries);
  departedProjects.set(departingFrom(apps));
  tree.set(std::move(result.nodes));
  projects.set(std::move(apps));
  refreshToken.modify([](int& token) { ++token; });
}

std::vector<Project> AppModel::departingFrom(const std::vector<Project>& next) const {
  std::vector<Project> departing;
  auto keep = [&](const Project& project) {
    const bool stays = std::ranges::any_of(next, [&](const Project& kept) { return kept.id == project.id; });
    if (!stays && isRunning(project)) departing.push_back(project);
  };
  std::ranges::for_each(projects.get(), keep);
  std::ranges::for_each(departedProjects.get(), keep);
  return departing;
}

void AppModel::forgetStoppedDeparted() {
  if (departedProjects.get().empty()) return;
  auto still = departedProjects.get();
  std::erase_if(still, [this](const Project& project) { return !isRunning(project); });
  departedProjects.set(std::move(still));
}

Task<void> AppModel::refreshGit() {
  std::weak_ptr<int> alive = alive_;
  auto badges = refreshGitBadges();
  co_await badges;
  if (alive.expired()) co_return;
  auto identity = refreshGitIdentity();
  co_await identity;
}

Task<void> AppModel::refreshGitBadges() {
  auto ticket = badgeRuns_.start();
  std::weak_ptr<int> alive = alive_;
  // The list as it is now: a scan applied meanwhile waits for the next summary.
  auto list = projects.get();
  auto walking = GitBadgeCollector::repositories(list);
  auto found = co_await walking;
  if (alive.expired()) co_return;
  if (ticket.isNewest()) repositories_ = found;
  auto summing = GitBadgeCollector::collect(git_, list, found);
  auto badges = co_await summing;
  if (alive.expired() || !ticket.isNewest()) co_return;
  gitBadges.set(std::move(badges));
}

}  // namespace quor
