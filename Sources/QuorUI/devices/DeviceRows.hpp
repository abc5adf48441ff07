#pragma once
#include <gtkmm/box.h>
#include <gtkmm/label.h>
#include <gtkmm/revealer.h>
#include <gtkmm/spinner.h>

#include <functional>
#include <string>
#include <vector>

#include "QuorUI/design/Pill.hpp"
#include "QuorUI/design/PulsingDot.hpp"
#include "QuorUI/devices/DeviceViewRules.hpp"

namespace quor {

// A device that runs: a pulsing green dot, its name over a detail, and at the end whatever
// the card offers for it (a "Shut down" pill, or nothing).
class DeviceRunningRow : public Gtk::Box {
 public:
  DeviceRunningRow(const std::string& title, const std::string& subtitle);

  void setTexts(const std::string& title, const std::string& subtitle);
  void setTrailing(Gtk::Widget& trailing);
  std::string title() const { return title_.get_text(); }

 private:
  PulsingDot dot_;
  Gtk::Box texts_{Gtk::Orientation::VERTICAL, 1};
  Gtk::Label title_;
  Gtk::Label subtitle_;
};

// A row of a launch list: a dot (green while the device runs), its name, and at the end a
// spinner while it is busy, "Running" while it runs, else a "Launch" pill.
class LaunchListRow : public Gtk::Box {
 public:
  LaunchListRow(const std::string& name, std::function<void()> launch);

  void setState(DevicesPanelRules::LaunchRowState state);
  DevicesPanelRules::LaunchRowState state() const { return state_; }
  Gtk::Button& launchButton() { return launch_->button(); }

 private:
  Gtk::Box dot_;
  Gtk::Label name_;
  Gtk::Spinner spinner_;
  Gtk::Label running_;
  Pill* launch_;
  DevicesPanelRules::LaunchRowState state_ = DevicesPanelRules::LaunchRowState::launch;
};

// A column of rows kept by id. A new id slides down into place while it fades in, a gone one
// slides up and fades before it is taken out, and ids that stay keep their widgets.
class KeyedRows : public Gtk::Box {
 public:
  using Make = std::function<Gtk::Widget*(std::size_t index)>;
  using Update = std::function<void(Gtk::Widget& row, std::size_t index)>;

  // `gap` keeps the rows apart; a leaving row takes its gap along as it closes.
  explicit KeyedRows(int gap = 0);

  // Shows one row per id, in this order: `make` builds the rows of new ids, `update` refreshes
  // the rows that stay.
  void show(const std::vector<std::string>& ids, const Make& make, const Update& update = {});
  // The ids shown, leaving rows left out.
  std::vector<std::string> ids() const;
  Gtk::Widget* row(const std::string& id) const;

 private:
  struct Entry {
    std::string id;
    Gtk::Revealer* revealer;
    bool leaving = false;
  };

  void arrive(Entry& entry, bool animated);
  void leave(Gtk::Revealer& revealer);

  int gap_;
  std::vector<Entry> entries_;
  bool shownOnce_ = false;
};

}  // namespace quor
