#include "QuorUI/tasks/TaskScreens.hpp"

#include <unordered_map>

#include "QuorUI/tasks/TaskTexts.hpp"

namespace quor {

TasksPageContent TasksPageContent::of(const std::vector<Project>& projects, const std::vector<ProjectTask>& tasks) {
  // One pass over the tasks groups the open ones by project; the page costs projects + tasks.
  std::unordered_map<std::string, std::vector<ProjectTask>> openByProject;
  std::vector<std::string> projectOrder;  // first appearance among the open tasks
  int openCount = 0;
  for (const auto& task : tasks) {
    if (task.isDone()) continue;
    ++openCount;
    auto& group = openByProject[task.projectID];
    if (group.empty()) projectOrder.push_back(task.projectID);
    group.push_back(task);
  }

  TasksPageContent content;
  content.heroTitle = TaskTexts::heroTitle(openCount);
  for (const auto& project : projects) {
    const auto found = openByProject.find(project.id);
    if (found == openByProject.end()) continue;
    content.sections.push_back({project.id, project.name, project.id, std::move(found->second)});
    openByProject.erase(found);
  }
  for (const auto& projectID : projectOrder) {
    const auto found = openByProject.find(projectID);
    if (found == openByProject.end()) continue;
    auto& group = found->second;
    const std::string title = group.front().projectName;
    content.sections.push_back({unscannedKey(projectID), title, std::nullopt, std::move(group)});
  }
  content.recentlyDone = newestDone(tasks, recentlyDoneLimit);
  content.showsEmptyText = content.sections.empty() && content.recentlyDone.empty();
  return content;
}

ProjectTasksContent ProjectTasksContent::of(const std::vector<ProjectTask>& projectTasks) {
  ProjectTasksContent content;
  for (const auto& task : projectTasks) (task.isDone() ? content.done : content.open).push_back(task);
  return content;
}

}  // namespace quor
