#pragma once
#include <gtkmm.h>

#include "QuorCore/projects/Project.hpp"
#include "QuorUI/app/AppModel.hpp"
#include "QuorUI/browser/RunPill.hpp"
#include "QuorUI/browser/ServiceStatusList.hpp"
#include "QuorUI/design/Badge.hpp"
#include "QuorUI/design/CardSurface.hpp"
#include "QuorUI/design/IconButton.hpp"
#include "QuorUI/design/IconTile.hpp"
#include "QuorUI/design/ThemeFollower.hpp"

namespace quor {

// One runnable project as a card: its tile, name and stack, its run control, its live
// services, a git summary, how many apps it holds, pin and terminal buttons and a context
// menu. A click anywhere but on its controls opens the project's page on its Overview tab.
class ProjectCard : public CardSurface {
 public:
  ProjectCard(AppModel& model, Project project);
  ~ProjectCard() override;

  // What the card of `project` says after its name, a sentence for each thing it shows (its
  // stack, its run or why it ended, its git summary, its apps: `BrowserText::projectDescription`);
  // every place that shows a project as its card does (a folder outline's row, a pinned shelf's
  // card) says the same.
  static std::string description(AppModel& model, const Project& project);

  // For tests.
  Badge& gitBadge() { return gitBadge_; }
  Badge& appsBadge() { return appsBadge_; }
  IconButton& pinButton() { return pin_; }
  IconButton& terminalButton() { return terminal_; }
  RunPill& runPill() { return runPill_; }
  Glib::RefPtr<Gio::Menu> contextMenu() const { return menu_; }
  void open();

 private:
  void sync();
  void describe();
  void applyTheme(const Theme& theme);
  void buildContextMenu();

  AppModel& model_;
  Project project_;
  Gtk::Box column_{Gtk::Orientation::VERTICAL, 14};
  Gtk::Box top_{Gtk::Orientation::HORIZONTAL, 14};
  IconTile tile_;
  Gtk::Box titles_{Gtk::Orientation::VERTICAL, 3};
  Gtk::Label name_;
  Gtk::Label subtitle_;
  RunPill runPill_;
  Gtk::Box heading_{Gtk::Orientation::HORIZONTAL, 8};
  ServiceStatusList status_;
  Gtk::Box bottom_{Gtk::Orientation::HORIZONTAL, 8};
  Badge gitBadge_{""};
  Badge appsBadge_{""};
  IconButton pin_;
  IconButton terminal_;
  Glib::RefPtr<Gio::Menu> menu_;
  Gtk::PopoverMenu popover_;
  ThemeFollower theme_;
};

}  // namespace quor
