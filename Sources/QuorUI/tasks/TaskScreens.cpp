/*
 * Sorts the tasks into the groups the task screens show, without needing a window. The groups hold
 * pointers into the caller's task vector, not copies, so a result is good only until that vector
 * changes. The Tasks page is grouped by project, scanned ones first, while a project's tab splits
 * the tasks of one id into open and done.
 */
#include "QuorUI/tasks/TaskScreens.hpp"

#include <unordered_map>

#include "QuorUI/tasks/TaskTexts.hpp"

namespace quor {

TasksPageContent TasksPageContent::of(const std::vector<Project>& projects, const std::vector<ProjectTask>& tasks,
                                      bool lookingForProjects) {
  // One pass over the tasks groups the open ones by project; the page costs projects + tasks.
  std::unordered_map<std::string_view, TaskPlaces> openByProject;
  std::vector<std::string_view> projectOrder;  // first appearance among the open tasks
  int openCount = 0;
  TaskPlaces* previous = nullptr;  // the previous open task's group, which the next most often shares
  for (const auto& task : tasks) {
    if (task.isDone()) continue;
    ++openCount;
    // A group is pushed to right after its lookup, so back() never meets an empty one, and
    // pointers to the map's values survive its growth. Open tasks of projects a, a, b cost two
    // lookups.
    if (previous == nullptr || previous->back()->projectID != task.projectID) {
      previous = &openByProject[task.projectID];
      if (previous->empty()) projectOrder.push_back(task.projectID);
    }
    previous->push_back(&task);
  }

  TasksPageContent content;
  content.heroTitle = TaskTexts::heroTitle(openCount);
  for (const auto& project : projects) {
    const auto found = openByProject.find(project.id);
    if (found == openByProject.end()) continue;
    content.sections.push_back({project.id, project.name, project.id, std::move(found->second)});
    // Groups erased here are skipped by the loop below, which leaves it the unscanned projects.
    openByProject.erase(found);
  }
  for (const auto& projectID : projectOrder) {
    const auto found = openByProject.find(projectID);
    if (found == openByProject.end()) continue;
    auto& group = found->second;
    const std::string title = group.front()->projectName;
    content.sections.push_back({unscannedKey(std::string(projectID)), title, std::nullopt, std::move(group)});
  }
  content.recentlyDone = newestDonePlaces(tasks, recentlyDoneLimit);
  content.showsEmptyText = content.sections.empty() && content.recentlyDone.empty();
  content.needsProject = projects.empty() && !lookingForProjects;
  return content;
}

ProjectTasksContent ProjectTasksContent::of(const std::vector<ProjectTask>& tasks, const std::string& projectID) {
  ProjectTasksContent content;
  for (const auto& task : tasks)
    if (task.projectID == projectID) (task.isDone() ? content.done : content.open).push_back(&task);
  return content;
}

}  // namespace quor
