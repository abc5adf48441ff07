#pragma once
#include <string>
#include <vector>

#include "QuorKit/RelativeDate.hpp"
#include "QuorCore/tasks/ProjectTask.hpp"
#include "QuorUI/app/AppModel.hpp"
#include "QuorUI/tasks/KeyedColumn.hpp"
#include "QuorUI/tasks/TaskRow.hpp"

namespace quor {

// The tasks it is given, in that order, one card per task keyed by the task's id. It neither
// filters nor sorts. A new list moves, adds and removes rows in place, in the motion of the
// gesture that changed the tasks (`TaskMotion`); rows that stay are only brought up to date.
// Done times are read from `clock` whenever rows are brought up to date or the list comes on
// screen; nothing refreshes them on a timer.
class TaskList : public KeyedColumn {
 public:
  static constexpr int rowSpacing = 8;

  TaskList(AppModel& model, bool showProject, RelativeDate::Clock clock);

  void setTasks(std::vector<ProjectTask> tasks);
  const std::vector<ProjectTask>& tasks() const { return tasks_; }
  // The row of a task that is shown (not leaving).
  TaskRow* row(const std::string& taskID) const;

 private:
  void refreshRows();

  AppModel& model_;
  const bool showProject_;
  RelativeDate::Clock clock_;
  std::vector<ProjectTask> tasks_;
};

}  // namespace quor
