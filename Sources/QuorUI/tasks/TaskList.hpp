#pragma once
#include <string>
#include <unordered_map>
#include <vector>

#include "QuorKit/RelativeDate.hpp"
#include "QuorCore/tasks/ProjectTask.hpp"
#include "QuorUI/app/AppModel.hpp"
#include "QuorUI/design/layout/KeyedColumn.hpp"
#include "QuorUI/tasks/TaskRow.hpp"

namespace quor {

// The tasks it is given, in that order, one card per task keyed by the task's id. It neither
// filters nor sorts. A new list moves, adds and removes rows in place, in the motion of the
// gesture that changed the tasks (`TaskMotion`); rows that stay are only brought up to date.
// Rows are made only near the screen, so a list of a hundred thousand tasks costs the tasks
// and a screenful of cards. Done times are read from `clock` whenever rows are made or brought
// up to date, or the list comes on screen; nothing refreshes them on a timer.
class TaskList : public KeyedColumn {
 public:
  static constexpr int rowSpacing = 8;
  // What a card not made yet is thought to take, its gap included: a title and a line of notes.
  static constexpr int estimatedRowHeight = 72;

  // `rowOf` finds a task's row on the page wherever the task went (`TaskRow::RowOf`).
  TaskList(AppModel& model, bool showProject, RelativeDate::Clock clock, TaskRow::RowOf rowOf = {});

  void setTasks(const std::vector<ProjectTask>& tasks);
  const std::vector<ProjectTask>& tasks() const { return tasks_; }
  bool holds(const std::string& taskID) const { return positions_.contains(taskID); }
  // The row of a task that is shown (made and not leaving).
  TaskRow* row(const std::string& taskID) const;
  // The row of a task the list holds, made now if it was not.
  TaskRow* rowNow(const std::string& taskID);

 private:
  TaskRow* makeRow(const std::string& taskID);
  TaskRowContent contentOf(const ProjectTask& task, std::chrono::system_clock::time_point now) const;
  void refreshRows();

  AppModel& model_;
  const bool showProject_;
  RelativeDate::Clock clock_;
  TaskRow::RowOf rowOf_;
  std::vector<ProjectTask> tasks_;
  std::unordered_map<std::string, std::size_t> positions_;  // task id to its place in `tasks_`
};

}  // namespace quor
