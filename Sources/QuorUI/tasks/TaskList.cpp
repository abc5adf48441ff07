#include "QuorUI/tasks/TaskList.hpp"

#include "QuorUI/tasks/TaskMotion.hpp"

namespace quor {

TaskList::TaskList(AppModel& model, bool showProject, RelativeDate::Clock clock)
    : KeyedColumn(rowSpacing), model_(model), showProject_(showProject), clock_(std::move(clock)) {
  // "Ask AI" follows whether each task's project is still scanned.
  model_.projects.signalChanged().connect(sigc::mem_fun(*this, &TaskList::refreshRows));
  signal_map().connect(sigc::mem_fun(*this, &TaskList::refreshRows));
}

void TaskList::setTasks(std::vector<ProjectTask> tasks) {
  tasks_ = std::move(tasks);
  std::vector<std::string> ids;
  ids.reserve(tasks_.size());
  for (const auto& task : tasks_) ids.push_back(task.id);
  show(ids, [this](const std::string&) { return Gtk::make_managed<TaskRow>(model_); }, TaskMotion::current());
  refreshRows();
}

void TaskList::refreshRows() {
  const auto now = clock_();
  for (const auto& task : tasks_)
    if (auto* shown = row(task.id))
      shown->show(task, TaskRowContent::of(task, model_.project(task.projectID).has_value(), showProject_, now));
}

TaskRow* TaskList::row(const std::string& taskID) const { return static_cast<TaskRow*>(child(taskID)); }

}  // namespace quor
