/*
 * Keeps a card for each task near the screen in step with the tasks it was last given. `setTasks`
 * stores the tasks and an index from id to position, then has the keyed column place the rows.
 * `makeRow` and `refreshRows` both go through that index to fill a row, so it must match `tasks_`
 * before either runs.
 */
#include "QuorUI/tasks/TaskList.hpp"

#include "QuorUI/tasks/TaskMotion.hpp"

namespace quor {

TaskList::TaskList(AppModel& model, bool showProject, RelativeDate::Clock clock, TaskRow::RowOf rowOf)
    : KeyedColumn(rowSpacing, Making::nearScreen),
      model_(model),
      showProject_(showProject),
      clock_(std::move(clock)),
      rowOf_(std::move(rowOf)) {
  // The gap is taken off because the column is built with its own spacing: 72 - 8 = 64.
  setEstimate([](const std::string&) { return estimatedRowHeight - rowSpacing; });
  // "Ask AI" follows whether each task's project is still scanned.
  model_.projects.signalChanged().connect(sigc::mem_fun(*this, &TaskList::refreshRows));
  // Done times may have aged while the list was off screen.
  signal_map().connect(sigc::mem_fun(*this, &TaskList::refreshRows));
}

void TaskList::setTasks(const std::vector<ProjectTask>& tasks) {
  // Equal tasks can still read differently, as the time and the known projects are not part of
  // them.
  if (tasks == tasks_) return refreshRows();
  tasks_ = tasks;
  // Rebuilt before `show`, which may call `makeRow`. For tasks a, b, c it maps c to 2.
  positions_.clear();
  positions_.reserve(tasks_.size());
  std::vector<std::string> ids;
  ids.reserve(tasks_.size());
  for (std::size_t index = 0; index < tasks_.size(); ++index) {
    positions_.emplace(tasks_[index].id, index);
    ids.push_back(tasks_[index].id);
  }
  show(ids, [this](const std::string& id) { return makeRow(id); }, TaskMotion::current());
  refreshRows();
}

TaskRowContent TaskList::contentOf(const ProjectTask& task, std::chrono::system_clock::time_point now) const {
  return TaskRowContent::of(task, model_.project(task.projectID).has_value(), showProject_, now);
}

TaskRow* TaskList::makeRow(const std::string& taskID) {
  auto* row = Gtk::make_managed<TaskRow>(model_, rowOf_);
  if (const auto found = positions_.find(taskID); found != positions_.end())
    row->show(tasks_[found->second], contentOf(tasks_[found->second], clock_()));
  return row;
}

void TaskList::refreshRows() {
  // Read once, so that all rows are dated from the same moment.
  const auto now = clock_();
  for (Gtk::Widget* child : madeChildren()) {
    auto* shown = static_cast<TaskRow*>(child);
    // A row whose task is no longer in the index keeps its last content.
    if (const auto found = positions_.find(shown->task().id); found != positions_.end())
      shown->show(tasks_[found->second], contentOf(tasks_[found->second], now));
  }
}

TaskRow* TaskList::row(const std::string& taskID) const { return static_cast<TaskRow*>(child(taskID)); }

TaskRow* TaskList::rowNow(const std::string& taskID) { return static_cast<TaskRow*>(makeNow(taskID)); }

}  // namespace quor
