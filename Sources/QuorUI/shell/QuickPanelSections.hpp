#pragma once
#include <string>
#include <vector>

#include "QuorCore/projects/Project.hpp"
#include "QuorCore/tasks/ProjectTask.hpp"

namespace quor {

// What the quick panel lists: the running projects, the pinned ones that do not run, and the
// newest open tasks, with the height the list takes (lengths in logical pixels).
struct QuickPanelSections {
  static constexpr int rowHeight = 58;
  static constexpr int headerHeight = 28;
  static constexpr int maxListHeight = 430;
  static constexpr int maxTasks = 5;
  static constexpr int taskRowHeight = 40;
  static constexpr int moreTasksHeight = 24;
  static constexpr int listInsets = 16;

  std::vector<Project> running;
  std::vector<Project> pinned;
  std::vector<ProjectTask> tasks;
  int moreTasks = 0;

  QuickPanelSections(std::vector<Project> running, const std::vector<Project>& pinned,
                     const std::vector<ProjectTask>& tasks);

  bool isEmpty() const { return running.empty() && pinned.empty() && tasks.empty(); }
  int listHeight() const;
};

// The panel header's second line: "1 service running", "3 services running", "Nothing running".
std::string runningServicesLine(int runningCount);

}  // namespace quor
