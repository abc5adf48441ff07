/*
 * Splits one project's tasks into open and done whenever the model's tasks change, and keeps a
 * keyed column in step with the two lists. `sync` shows the keys, which builds missing widgets
 * through `make`, and then hands each list its tasks. Both lists look rows up through `rowOf`, so
 * a task that changes list can be followed to its new row.
 */
#include "QuorUI/tasks/ProjectTasksTab.hpp"

#include "QuorUI/design/SectionHeader.hpp"
#include "QuorUI/tasks/TaskMotion.hpp"

namespace quor {
namespace {

constexpr int tabSpacing = 18;

}  // namespace

ProjectTasksTab::ProjectTasksTab(AppModel& model, Project project, RelativeDate::Clock clock)
    : KeyedColumn(tabSpacing), model_(model), project_(std::move(project)), clock_(std::move(clock)) {
  add_css_class("quor-project-tasks");
  set_hexpand(true);
  model_.tasks.signalChanged().connect(sigc::mem_fun(*this, &ProjectTasksTab::sync));
  sync();
}

void ProjectTasksTab::sync() {
  content_ = ProjectTasksContent::of(model_.tasksFor(project_));
  std::vector<std::string> keys{"composer", openKey};
  if (!content_.done.empty()) keys.insert(keys.end(), {doneHeaderKey, doneKey});
  show(keys, [this](const std::string& key) { return make(key); }, TaskMotion::current());
  // This has to follow `show`: `openList_` is null until `make` has built the open list.
  openList_->setTasks(content_.open);
  if (auto* done = doneList()) done->setTasks(content_.done);
}

Gtk::Widget* ProjectTasksTab::make(const std::string& key) {
  if (key == "composer") return composer_ = Gtk::make_managed<TaskComposer>(model_, project_);
  if (key == doneHeaderKey) return Gtk::make_managed<SectionHeader>("Done");
  auto* list = Gtk::make_managed<TaskList>(model_, false, clock_,
                                           [this](const std::string& taskID) { return rowOf(taskID); });
  if (key == openKey) openList_ = list;
  return list;
}

TaskRow* ProjectTasksTab::rowOf(const std::string& taskID) {
  // `doneList()` is null while nothing is done, hence the check on each list.
  for (TaskList* list : {openList_, doneList()})
    if (list && list->holds(taskID)) return list->rowNow(taskID);
  return nullptr;
}

TaskList* ProjectTasksTab::doneList() { return static_cast<TaskList*>(child(doneKey)); }

}  // namespace quor
