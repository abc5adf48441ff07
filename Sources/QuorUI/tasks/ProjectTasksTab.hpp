#pragma once
#include <string>

#include "QuorKit/RelativeDate.hpp"
#include "QuorCore/projects/Project.hpp"
#include "QuorUI/app/AppModel.hpp"
#include "QuorUI/design/layout/KeyedColumn.hpp"
#include "QuorUI/tasks/TaskComposer.hpp"
#include "QuorUI/tasks/TaskList.hpp"
#include "QuorUI/tasks/TaskScreens.hpp"

namespace quor {

// The Tasks tab of a project's page: a composer fixed on the project, its open tasks, and,
// once any is done, "Done" over its done tasks in the order they were added. The page around
// it supplies the header, the tab picker and the scrolling.
class ProjectTasksTab : public KeyedColumn {
 public:
  static constexpr const char* openKey = "open";
  static constexpr const char* doneHeaderKey = "done-header";
  static constexpr const char* doneKey = "done";

  ProjectTasksTab(AppModel& model, Project project, RelativeDate::Clock clock = RelativeDate::systemClock());

  const ProjectTasksContent& content() const { return content_; }
  TaskComposer& composer() { return *composer_; }
  TaskList& openList() { return *openList_; }
  // None while the project has no done task.
  TaskList* doneList();

 private:
  void sync();
  Gtk::Widget* make(const std::string& key);
  TaskRow* rowOf(const std::string& taskID);

  AppModel& model_;
  const Project project_;
  RelativeDate::Clock clock_;
  ProjectTasksContent content_;
  TaskComposer* composer_ = nullptr;
  TaskList* openList_ = nullptr;
};

}  // namespace quor
