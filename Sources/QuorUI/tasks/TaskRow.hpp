#pragma once
#include <giomm/menu.h>
#include <giomm/simpleactiongroup.h>
#include <gtkmm/box.h>
#include <gtkmm/grid.h>
#include <gtkmm/checkbutton.h>
#include <gtkmm/label.h>
#include <gtkmm/popovermenu.h>

#include <functional>
#include <string>

#include "QuorCore/tasks/ProjectTask.hpp"
#include "QuorUI/app/AppModel.hpp"
#include "QuorUI/design/Badge.hpp"
#include "QuorUI/design/Pill.hpp"
#include "QuorUI/tasks/TaskRowContent.hpp"

namespace quor {

// One task of a task list: the done circle, the title with its notes and meta line, and "Ask
// AI"; a secondary click (or the menu key) opens "Mark as done"/"Mark as not done" and
// "Delete", which the circle's click and the Delete key also do, without the menu. It acts
// through the model's task operations and shows whatever the list hands it next; it keeps
// nothing of its own but the task it was last shown. A grid, not a box: GTK 4.8's box searches
// for the height of wrapping texts by laying them out dozens of times.
class TaskRow : public Gtk::Grid {
 public:
  // The row a task has on the page after a change moved it to another list (ticked off, it goes
  // to the done ones), made if need be; none when the page does not show it.
  using RowOf = std::function<TaskRow*(const std::string& taskID)>;

  explicit TaskRow(AppModel& model, RowOf rowOf = {});
  ~TaskRow() override;

  void show(const ProjectTask& task, const TaskRowContent& content);

  const ProjectTask& task() const { return task_; }
  const TaskRowContent& content() const { return content_; }
  Gtk::CheckButton& doneToggle() { return check_; }
  Pill& askAIButton() { return askAI_; }
  Glib::RefPtr<Gio::Menu> contextMenu() const { return menu_; }
  Gtk::PopoverMenu& contextPopover() { return popover_; }

  // What the controls and the menu do.
  void toggleFromCircle();
  void toggleFromMenu();
  void deleteTask();
  void askAI();

 private:
  void buildContextMenu();
  void openContextMenu(double x, double y);
  void onCircleToggled();

  AppModel& model_;
  RowOf rowOf_;
  ProjectTask task_;
  TaskRowContent content_;
  bool shown_ = false;
  // Owned by GTK, not by the row: the row can be deleted while its box has the focus, which
  // GTK 4.8 then keeps on the box; a box deleted with the row would be torn down under the
  // window's focus, and the next key would reach a box without its indicator.
  Gtk::CheckButton& check_ = *Gtk::make_managed<Gtk::CheckButton>();
  Gtk::Box texts_{Gtk::Orientation::VERTICAL, 3};
  Gtk::Label title_;
  Gtk::Label notes_;
  Gtk::Box meta_{Gtk::Orientation::HORIZONTAL, 6};
  Badge badge_{""};
  Gtk::Label when_;
  Pill askAI_;
  Glib::RefPtr<Gio::Menu> menu_;
  Glib::RefPtr<Gio::SimpleActionGroup> actions_;
  Gtk::PopoverMenu popover_;
};

}  // namespace quor
