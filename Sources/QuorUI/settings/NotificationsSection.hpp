#pragma once
#include <gtkmm/box.h>

#include <optional>
#include <string>
#include <vector>

#include "QuorUI/app/AppModel.hpp"
#include "QuorUI/design/Pill.hpp"
#include "QuorUI/settings/SettingsCard.hpp"
#include "QuorUI/settings/SettingsControls.hpp"

namespace quor {

// The notifications section: the master switch (which asks the desktop first), which events
// notify, a warning while the desktop blocks Brantic's notifications or has no notification
// service to show them, and a test notification.
// Keeps no state; the desktop's answer is read again each time the section comes on screen.
class NotificationsSection : public Gtk::Box {
 public:
  // `settingsProgram`: the desktop's notification settings as a command line, when it has one.
  NotificationsSection(AppModel& model, std::optional<std::vector<std::string>> settingsProgram);
  explicit NotificationsSection(AppModel& model);

  SwitchRow& masterSwitch() { return *master_; }
  // The event switches in card order, then "Only when Brantic isn't in front".
  const std::vector<SwitchRow*>& eventSwitches() const { return events_; }
  SettingsCard& eventsCard() { return eventsCard_; }
  Gtk::Box& blockedWarning() { return warning_; }
  // Shown once turning notifications on found no notification service in the session.
  Gtk::Box& noServiceWarning() { return noService_; }
  // None when the desktop has no settings program to open.
  Pill* openSettingsPill() { return openSettings_; }
  Pill& testPill() { return *test_; }

 private:
  void sync();

  AppModel& model_;
  std::optional<std::vector<std::string>> settingsProgram_;
  SettingsCard mainCard_{"Notifications", "Brantic asks your desktop for permission the first time you turn this on."};
  SettingsCard eventsCard_{"What to tell me"};
  SettingsCard tryCard_{"Try it"};
  SwitchRow* master_ = nullptr;
  std::vector<SwitchRow*> events_;
  Gtk::Box noService_{Gtk::Orientation::HORIZONTAL, 8};
  Gtk::Box warning_{Gtk::Orientation::HORIZONTAL, 8};
  Pill* openSettings_ = nullptr;
  Pill* test_ = nullptr;
};

}  // namespace quor
