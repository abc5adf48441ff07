#pragma once
#include <gtkmm/box.h>
#include <gtkmm/scrolledwindow.h>

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "QuorKit/RelativeDate.hpp"
#include "QuorUI/app/AppModel.hpp"
#include "QuorUI/design/HeroBanner.hpp"
#include "QuorUI/design/layout/KeyedColumn.hpp"
#include "QuorUI/tasks/TaskComposer.hpp"
#include "QuorUI/tasks/TaskList.hpp"
#include "QuorUI/tasks/TaskScreens.hpp"
#include "QuorUI/window/PageHeader.hpp"

namespace quor {

// The page of all projects' tasks (`AppPage::tasks`): the hero with the number of open tasks,
// the composer, one section of open tasks per project (projects no longer scanned included,
// under the name stored with their tasks), and the tasks finished most recently, under the
// page header with "Projects › Tasks". It follows the model's projects and tasks in place and
// acts only through the model.
class TasksPage : public Gtk::Box {
 public:
  static constexpr const char* emptyKey = "empty";
  static constexpr const char* needsProjectKey = "needs-project";
  static constexpr const char* recentlyDoneKey = "recently-done";

  explicit TasksPage(AppModel& model, RelativeDate::Clock clock = RelativeDate::systemClock());

  // "Projects", which leads home, then this page.
  static std::vector<Crumb> crumbs();

  const TasksPageContent& content() const { return content_; }
  PageHeader& header() { return *header_; }
  Gtk::ScrolledWindow& scroller() { return scroller_; }
  HeroBanner& hero() { return *hero_; }
  TaskComposer& composer() { return *composer_; }
  // The blocks under the composer: the empty text (or, with no project, the call to add one),
  // the sections and "Recently done", made only near the screen.
  KeyedColumn& blocks() { return blocks_; }
  // The list of a section (by its key) or of "Recently done"; none while it is not shown or not
  // made.
  TaskList* list(const std::string& key);

 private:
  TaskRow* rowOf(const std::string& taskID);
  void sync();
  Gtk::Widget* makeBlock(const std::string& key);
  Gtk::Widget* makeNeedsProject();
  Gtk::Widget* makeSection(const std::string& title, std::optional<std::string> projectID, bool showProject,
                           const TaskPlaces& tasks);
  int estimatedHeight(const std::string& key) const;
  void open(const std::string& projectID);

  AppModel& model_;
  RelativeDate::Clock clock_;
  TasksPageContent content_;
  std::unordered_map<std::string, std::size_t> sectionSizes_;  // cards of each section, by key
  // Each held by the next: declared in that order, so holders let go first.
  KeyedColumn blocks_;
  KeyedColumn column_;
  Gtk::ScrolledWindow scroller_;
  std::unique_ptr<PageHeader> header_;
  HeroBanner* hero_ = nullptr;
  TaskComposer* composer_ = nullptr;
};

}  // namespace quor
