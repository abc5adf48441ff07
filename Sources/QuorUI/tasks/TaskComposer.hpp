#pragma once
#include <giomm/menu.h>
#include <giomm/simpleaction.h>
#include <gtkmm/entry.h>
#include <gtkmm/image.h>
#include <gtkmm/label.h>
#include <gtkmm/menubutton.h>
#include <gtkmm/overlay.h>
#include <gtkmm/scrolledwindow.h>
#include <gtkmm/textview.h>

#include <memory>
#include <optional>
#include <string>

#include "QuorCore/projects/Project.hpp"
#include "QuorUI/app/AppModel.hpp"
#include "QuorUI/design/CardSurface.hpp"
#include "QuorUI/design/Pill.hpp"
#include "QuorUI/design/layout/WrapRow.hpp"
#include "QuorUI/tasks/ComposerTarget.hpp"

namespace quor {

// The new-task form: a title field with, on the Tasks page, a menu of the projects, the Add
// button, and a notes field under them. A project's Tasks tab fixes the project, so the menu
// is left out. Where a long project name would squeeze the title field, the menu and Add move
// to a line of their own under it. Its texts and the picked project live as long as the form is on screen; it adds
// through the model and keeps nothing of the task list.
class TaskComposer : public CardSurface {
 public:
  TaskComposer(AppModel& model, std::optional<Project> fixedProject);

  // Adds the title and notes to the target project (Add, or Return in the title field). A
  // blank title, or no project to add to, leaves the form as it is.
  void add();
  // What the project menu does when a project is chosen from it.
  void pick(const std::string& projectID);

  const ComposerTarget& target() const { return target_; }
  Gtk::Entry& titleField() { return title_; }
  Gtk::TextView& notesField() { return notes_; }
  Gtk::MenuButton* projectMenu() { return menuButton_.get(); }
  Glib::RefPtr<Gio::Menu> projectMenuModel() const { return menu_; }
  Pill& addButton() { return addButton_; }
  WrapRow& entryRow() { return *entryRow_; }

 private:
  void buildEntryRow();
  void buildNotesField();
  void buildProjectMenu();
  void syncTarget();
  void syncProjectItems();
  void syncAddLook();
  void syncNotesPlaceholder();
  void syncNotesScrolling();
  std::string notesText() const;

  AppModel& model_;
  const std::optional<Project> fixedProject_;
  std::optional<std::string> pickedID_;
  ComposerTarget target_;
  Gtk::Box column_{Gtk::Orientation::VERTICAL, 10};
  Gtk::Box titleLine_{Gtk::Orientation::HORIZONTAL, 10};
  Gtk::Box actions_{Gtk::Orientation::HORIZONTAL, 10};
  Gtk::Image plus_;
  Gtk::Entry title_;
  Gtk::Label menuTitle_;
  std::unique_ptr<Gtk::MenuButton> menuButton_;
  Glib::RefPtr<Gio::Menu> menu_;
  // The project picked, as the menu marks it; and what the menu lists, which it is made anew
  // only when that changes, never as a project is picked from it.
  Glib::RefPtr<Gio::SimpleAction> pickAction_;
  std::vector<std::string> listed_;
  Pill addButton_;
  std::unique_ptr<WrapRow> entryRow_;
  Gtk::Overlay notesOverlay_;
  Gtk::ScrolledWindow notesScroller_;
  Gtk::TextView notes_;
  Gtk::Label notesPlaceholder_;
};

}  // namespace quor
