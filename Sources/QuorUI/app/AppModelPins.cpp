// Pins and the one-click run toggle.
#include <algorithm>
#include <string_view>
#include <unordered_map>

#include "QuorUI/app/AppModel.hpp"
#include "QuorUI/app/WidgetSnapshotBuilder.hpp"

namespace quor {

bool AppModel::isPinned(const Project& project) const { return pinSet_.contains(project.id); }

// The pins come from settings.json, which may list any number: every question about them is
// answered from a set, in linear time overall.
void AppModel::refreshPinSet() {
  const auto& pins = currentSettings().pinnedProjectIDs;
  pinSet_ = std::unordered_set<std::string>(pins.begin(), pins.end());
}

// An id listed twice shows its project once: lists keyed by id break otherwise.
std::vector<Project> AppModel::computePinnedProjects() const {
  std::unordered_map<std::string_view, const Project*> byID;
  for (const auto* list : {&projects.get(), &departedProjects.get()})
    for (const auto& candidate : *list) byID.emplace(candidate.id, &candidate);
  std::vector<Project> pinned;
  for (const auto& id : WidgetSnapshotBuilder::uniquePins(currentSettings().pinnedProjectIDs))
    if (auto found = byID.find(id); found != byID.end()) pinned.push_back(*found->second);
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
