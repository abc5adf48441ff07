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

  std::vector<ProjectTask> open;
  std::copy_if(allTasks.begin(), allTasks.end(), std::back_inserter(open), [](const auto& t) { return !t.isDone(); });
  std::stable_sort(open.begin(), open.end(), [](const auto& a, const auto& b) { return a.createdAt > b.createdAt; });
  if (open.size() > static_cast<std::size_t>(maxTasks)) {
    moreTasks = static_cast<int>(open.size()) - maxTasks;
    open.resize(maxTasks);
  }
  tasks = std::move(open);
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
