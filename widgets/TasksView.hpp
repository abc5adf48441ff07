#pragma once
#include <gtkmm/box.h>

#include <cstddef>
#include <string>

#include "QuorUI/design/ThemeFollower.hpp"
#include "widgets/WidgetView.hpp"

namespace quor {

class IllustrationView;

// Tasks: the number of open tasks across all projects and the first rows of the snapshot's
// task list (recently finished ones struck through, then open ones), in the order given.
class TasksView : public WidgetView {
 public:
  explicit TasksView(WidgetFamily family);

  void show(const SnapshotEntry& entry) override;

  static std::size_t limit(WidgetFamily family);
  // What a screen reader calls a task's row: "Write the docs, shop, done".
  static std::string spokenText(const WidgetSnapshot::TaskSummary& task);

 private:
  Gtk::Widget* taskRow(const WidgetSnapshot::TaskSummary& task);

  Gtk::Box column_{Gtk::Orientation::VERTICAL, 6};
  IllustrationView* checklist_ = nullptr;
  ThemeFollower follower_;
};

}  // namespace quor
