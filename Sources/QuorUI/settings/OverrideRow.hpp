#pragma once
#include <gtkmm/box.h>
#include <gtkmm/entry.h>
#include <gtkmm/eventcontrollerfocus.h>
#include <gtkmm/label.h>

#include <string>

#include "QuorUI/app/AppModel.hpp"

namespace quor {

// One service's start command and port, as the user would have them. The fields start from the
// stored override, else from what the scan built. Return in either stores them, and so does the
// focus leaving a field whose text changed (a click elsewhere), which the row says beside the
// port while either field has the focus, and each field to a screen reader: a command left as
// detected (or blank) and an empty port store none, and the fields then show what runs; the
// projects folder is scanned again so the next run uses what was stored. A port that is no port
// (letters, 0, 70000) stores nothing at all and, after Return, says so under the field, and on
// it, until its text changes; once the port's edit ends (Escape, or the focus leaving the field)
// the field shows the stored port again, so it never shows a port that is not the one used. The
// row stands for its service across rescans, so the field being typed in keeps the focus: it
// reloads its fields only when the scan built its service differently, and keeps what was typed
// for as long as the service stays as it is.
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
  Gtk::Label& hint() { return hint_; }

  // The identity of a row: its project and the service's folder and kind, which a saved
  // override does not change.
  static std::string key(const std::string& projectID, const ServiceTarget& target);

 private:
  void load();
  // The stored command and port; `unoverridden` is the command that runs without a stored one.
  void showStored(const std::string& unoverridden);
  void showStoredPort();
  bool cancelPortEdit(guint key, guint, Gdk::ModifierType);
  void endCommandEdit();
  void endPortEdit();
  // Whether the window's focus is in the field: a window gone to the background keeps it there.
  bool keepsFocus(Gtk::Widget& field) const;
  void showHint();
  void setHeading(const std::string& heading);
  void showPortRefused(bool refused);

  AppModel& model_;
  ServiceTarget target_;
  std::string overrideKey_;
  Gtk::Label heading_;
  Gtk::Entry command_;
  Gtk::Entry port_;
  // How the fields save, beside the port while one of them has the focus.
  Gtk::Label hint_;
  Gtk::Label portProblem_;
  Glib::RefPtr<Gtk::EventControllerFocus> commandFocus_;
  Glib::RefPtr<Gtk::EventControllerFocus> portFocus_;
  // What the fields showed as stored: a field left with other text was edited.
  std::string storedCommand_;
  std::string storedPort_;
};

}  // namespace quor
