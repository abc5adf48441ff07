#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "QuorCore/projects/Project.hpp"
#include "QuorCore/tasks/ProjectTask.hpp"

namespace quor {

// One block of open tasks on the Tasks page. A scanned project's block is keyed by its id and
// opens its page; tasks whose project is no longer scanned are grouped by their stored project
// id, titled by the name stored with them, and have no page to open.
struct TaskSection {
  std::string key;
  std::string title;
  std::optional<std::string> projectID;  // only for a scanned project
  TaskPlaces tasks;

  bool operator==(const TaskSection&) const = default;
};

// What the Tasks page shows for the model's projects and tasks.
struct TasksPageContent {
  static constexpr std::size_t recentlyDoneLimit = 10;

  std::string heroTitle;
  // The scanned projects with open tasks in the projects' order, then the projects no longer
  // scanned in the order their first open task was added.
  std::vector<TaskSection> sections;
  TaskPlaces recentlyDone;     // newest first, at most `recentlyDoneLimit`
  bool showsEmptyText = false;  // no section and nothing done
  // The scan found no project, so nothing can be added: the page asks for a project first.
  bool needsProject = false;

  // Places in `tasks`, which must outlive the content. While projects are still being looked
  // for, an empty list asks for nothing yet.
  static TasksPageContent of(const std::vector<Project>& projects, const std::vector<ProjectTask>& tasks,
                             bool lookingForProjects = false);
  static TasksPageContent of(const std::vector<Project>& projects, std::vector<ProjectTask>&& tasks,
                             bool lookingForProjects = false) = delete;
  // Keys of sections of projects that are not scanned, so they never meet a project's id.
  static std::string unscannedKey(const std::string& projectID) { return "unscanned:" + projectID; }
};

// A project's Tasks tab: its open tasks and its done tasks, both in the order they were added.
struct ProjectTasksContent {
  TaskPlaces open;
  TaskPlaces done;

  // The tasks of the project `projectID` among `tasks`, which must outlive the content.
  static ProjectTasksContent of(const std::vector<ProjectTask>& tasks, const std::string& projectID);
  static ProjectTasksContent of(std::vector<ProjectTask>&& tasks, const std::string& projectID) = delete;
};

}  // namespace quor
