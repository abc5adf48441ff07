#pragma once
#include <gtkmm/box.h>
#include <gtkmm/label.h>

#include <map>
#include <string>
#include <utility>

#include "QuorUI/app/AppModel.hpp"
#include "QuorUI/settings/LazyRows.hpp"
#include "QuorUI/settings/OverrideRow.hpp"
#include "QuorUI/settings/SettingsCard.hpp"
#include "QuorUI/settings/SettingsControls.hpp"

namespace quor {

// The projects section: a pin switch per project (the pin order is the order of switching on,
// which the Quick Launch widget and the tray follow) and an override row per service of every
// project. Both lists make their rows only as they come near the screen, and after a rescan
// keep the row of every project and service still found (a service row takes the rescanned
// service in place, so the field being typed in keeps the focus). Keeps no state of its own.
class ProjectsSection : public Gtk::Box {
 public:
  explicit ProjectsSection(AppModel& model);

  Gtk::Label& emptyLine() { return empty_; }
  LazyRows& pinRows() { return pins_; }
  LazyRows& overrideRows() { return overrides_; }
  // The built switch of a project, or none.
  SwitchRow* pinSwitch(const Project& project);
  // The built row of a project's service, or none.
  OverrideRow* overrideRow(const Project& project, const ServiceTarget& target);

 private:
  void syncLists();
  void syncPins();
  static std::string pinKey(const Project& project);

  AppModel& model_;
  SettingsCard pinsCard_{"Pinned for the Quick Launch widget"};
  SettingsCard overridesCard_{"Commands and ports",
                              "Override how a service starts. Leave the command as detected to clear an override."};
  Gtk::Label empty_;
  LazyRows pins_;
  LazyRows overrides_;
  std::map<std::string, Project> pinned_;  // by row key: the project each pin row stands for
  std::map<std::string, std::pair<ServiceTarget, std::string>> services_;  // by row key: service, heading
};

}  // namespace quor
