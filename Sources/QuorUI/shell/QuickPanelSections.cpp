#include "QuorUI/shell/QuickPanelSections.hpp"

#include <algorithm>
#include <set>

namespace quor {

QuickPanelSections::QuickPanelSections(std::vector<Project> runningProjects, const std::vector<Project>& pinnedProjects,
                                       const std::vector<ProjectTask>& allTasks)
    : running(std::move(runningProjects)) {
  std::set<std::string> runningIDs;
  for (const auto& project : running) runningIDs.insert(project.id);
  for (const auto& project : pinnedProjects)
    if (!runningIDs.contains(project.id)) pinned.push_back(project);

  // Only the newest few are sorted and copied: the list may hold a hundred thousand tasks. Places
  // in one list grow with their index, so comparing them keeps the list order of equal moments.
  TaskPlaces open;
  for (const auto& task : allTasks)
    if (!task.isDone()) open.push_back(&task);
  const auto newer = [](const ProjectTask* a, const ProjectTask* b) {
    return a->createdAt != b->createdAt ? a->createdAt > b->createdAt : a < b;
  };
  const auto kept = std::min(open.size(), static_cast<std::size_t>(maxTasks));
  std::partial_sort(open.begin(), open.begin() + static_cast<std::ptrdiff_t>(kept), open.end(), newer);
  moreTasks = static_cast<int>(open.size() - kept);
  for (std::size_t index = 0; index < kept; ++index) tasks.push_back(*open[index]);
}

int QuickPanelSections::listHeight() const {
  const int lists = int(!running.empty()) + int(!pinned.empty()) + int(!tasks.empty());
  const int height = listInsets + rowHeight * static_cast<int>(running.size() + pinned.size()) +
                     headerHeight * lists + taskRowHeight * static_cast<int>(tasks.size()) +
                     (moreTasks > 0 ? moreTasksHeight : 0);
  return std::min(maxListHeight, height);
}

std::string runningServicesLine(int runningCount) {
  if (runningCount <= 0) return "Nothing running";
  return std::to_string(runningCount) + " service" + (runningCount == 1 ? "" : "s") + " running";
}

}  // namespace quor
