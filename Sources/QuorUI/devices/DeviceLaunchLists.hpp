#pragma once
#include <gtkmm/box.h>
#include <gtkmm/label.h>
#include <gtkmm/overlay.h>
#include <gtkmm/scrolledwindow.h>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "QuorCore/devices/DeviceParsers.hpp"
#include "QuorCore/devices/DevicesModel.hpp"
#include "QuorUI/devices/DeviceRows.hpp"
#include "QuorUI/window/DeferredSync.hpp"

namespace quor {

// The frame both launch lists share: a title, a hairline, and rows that scroll past a height
// that grows with them.
class LaunchListFrame : public Gtk::Box {
 public:
  LaunchListFrame(const std::string& title, int width);

  int listHeight() const { return scroller_.get_min_content_height(); }

 protected:
  void setListHeight(int height);
  void clearRows();

  Gtk::Label title_;
  Gtk::Box divider_;
  Gtk::Overlay overlay_;
  Gtk::ScrolledWindow scroller_;
  Gtk::Box rows_{Gtk::Orientation::VERTICAL, 4};
};

// Every simulator, grouped by runtime with the newest first, each with "Launch"; a booted one
// says "Running", one being booted or shut down shows a spinner. "Launch" boots it and then
// reloads the lists, leaving the list open so the row can show the progress. The runtime of
// the rows under the top edge stays pinned there while the list scrolls.
class SimulatorLaunchList : public LaunchListFrame {
 public:
  explicit SimulatorLaunchList(DevicesModel& devices);

  LaunchListRow* row(const std::string& udid);
  // The runtime pinned over the top of the list, empty while none is.
  std::string pinnedRuntime() const { return pinned_.get_visible() ? std::string(pinned_.get_text()) : std::string(); }
  Gtk::ScrolledWindow& scroller() { return scroller_; }

 private:
  void sync();
  void rebuild(const std::vector<DeviceParsers::RuntimeGroup>& groups);
  void pinRuntime();
  bool placePinned(Gtk::Widget* widget, Gdk::Rectangle& allocation);

  DevicesModel& devices_;
  Gtk::Label pinned_;
  double pinnedOffset_ = 0;
  std::vector<std::pair<Gtk::Widget*, std::string>> headers_;
  std::map<std::string, LaunchListRow*> rowsByUdid_;
  std::vector<DeviceParsers::RuntimeGroup> shownGroups_;
  DeferredSync deferred_;
};

// Every Android virtual device, by name with underscores shown as spaces, each with
// "Launch": the emulator starts on its own, the list closes (`close`) and the lists reload
// once it has had time to boot.
class EmulatorLaunchList : public LaunchListFrame {
 public:
  EmulatorLaunchList(DevicesModel& devices, std::function<void()> close);

  LaunchListRow* row(const std::string& avd);

 private:
  void sync();

  DevicesModel& devices_;
  std::function<void()> close_;
  std::vector<std::string> shownAVDs_;
  std::map<std::string, LaunchListRow*> rowsByAVD_;
  DeferredSync deferred_;
};

}  // namespace quor
