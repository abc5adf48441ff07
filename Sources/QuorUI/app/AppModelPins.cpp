// Pins and the one-click run toggle.
#include <algorithm>

#include "QuorUI/app/AppModel.hpp"
#include "QuorUI/app/WidgetSnapshotBuilder.hpp"

namespace quor {

bool AppModel::isPinned(const Project& project) const {
  const auto& pins = currentSettings().pinnedProjectIDs;
  return std::ranges::find(pins, project.id) != pins.end();
}

// An id listed twice shows its project once: lists keyed by id break otherwise.
std::vector<Project> AppModel::computePinnedProjects() const {
  std::vector<Project> pinned;
  for (const auto& id : WidgetSnapshotBuilder::uniquePins(currentSettings().pinnedProjectIDs))
    if (auto found = project(id)) pinned.push_back(std::move(*found));
  return pinned;
}

void AppModel::togglePin(const Project& project) {
  bool wasPinned = isPinned(project);
  settings_->settings().modify([&](AppSettings& settings) {
    std::erase(settings.pinnedProjectIDs, project.id);
    if (!wasPinned) settings.pinnedProjectIDs.push_back(project.id);
  });
  settings_->save();
  publishSnapshot();
}

Task<void> AppModel::toggleRun(Project project) {
  if (isRunning(project)) {
    auto stopping = stop(project);
    co_await stopping;
    co_return;
  }
  auto actions = availableActions(project);
  std::erase(actions, RunAction::flutter);
  if (auto action = CardPrimaryAction::defaultAction(actions)) {
    auto running = run(project, kinds(*action), std::nullopt);
    co_await running;
    co_return;
  }
  // A Flutter run needs a device, which only the project page lets the user choose.
  page.set(AppPage::project(project.id));
  detailTab.set(DetailTab::overview);
  showMainWindow();
}

std::vector<PinnedEntry> AppModel::pinnedEntries() const {
  return PinnedMenu::entries(pinnedProjects(), [this](const Project& project) { return isRunning(project); });
}

}  // namespace quor
