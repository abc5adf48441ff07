#pragma once
#include <gtkmm/box.h>
#include <gtkmm/entry.h>
#include <gtkmm/label.h>

#include <string>

#include "QuorUI/app/AppModel.hpp"

namespace quor {

// One service's start command and port, as the user would have them. The fields start from the
// stored override, else from what the scan built, and Return in either stores them, which each
// field says to a screen reader: a command left as detected (or blank) and an empty port store
// none, and the fields then show what runs; the projects folder is scanned again so the next run
// uses what was stored. A port that is no port (letters, 0, 70000) stores nothing at all and
// says so under the field, and on it, until its text changes; once the port's edit ends
// (Escape, or the focus leaving the field) the field shows the stored port again, so it never
// shows a port that is not the one used. The row stands for its service across rescans, so the
// field being typed in keeps the focus: it reloads its fields only when the scan built its
// service differently, and keeps what was typed for as long as the service stays as it is.
class OverrideRow : public Gtk::Box {
 public:
  OverrideRow(AppModel& model, ServiceTarget target, const std::string& heading);

  void save();
  // The service as the latest scan built it, and the row's heading.
  void retarget(const ServiceTarget& target, const std::string& heading);

  const ServiceTarget& target() const { return target_; }
  Gtk::Label& heading() { return heading_; }
  Gtk::Entry& commandField() { return command_; }
  Gtk::Entry& portField() { return port_; }
  // Why the last saved port was not stored; hidden when it was.
  Gtk::Label& portProblem() { return portProblem_; }

  // The identity of a row: its project and the service's folder and kind, which a saved
  // override does not change.
  static std::string key(const std::string& projectID, const ServiceTarget& target);

 private:
  void load();
  // The stored command and port; `unoverridden` is the command that runs without a stored one.
  void showStored(const std::string& unoverridden);
  void showStoredPort();
  bool cancelPortEdit(guint key, guint, Gdk::ModifierType);
  void endPortEdit();
  void setHeading(const std::string& heading);
  void showPortRefused(bool refused);

  AppModel& model_;
  ServiceTarget target_;
  std::string overrideKey_;
  Gtk::Label heading_;
  Gtk::Entry command_;
  Gtk::Entry port_;
  Gtk::Label portProblem_;
};

}  // namespace quor
