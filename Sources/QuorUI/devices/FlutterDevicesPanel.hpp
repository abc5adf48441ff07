#pragma once
#include <gtkmm/box.h>
#include <gtkmm/label.h>
#include <gtkmm/popover.h>

#include <optional>
#include <string>
#include <vector>

#include "QuorUI/app/AppModel.hpp"
#include "QuorUI/design/Pill.hpp"
#include "QuorUI/devices/DeviceCard.hpp"
#include "QuorUI/devices/DeviceLaunchLists.hpp"
#include "QuorUI/devices/DeviceViewRules.hpp"
#include "QuorUI/window/DeferredSync.hpp"

namespace quor {

// The "Devices" section under the home page's Flutter banner: the booted iOS simulators, each
// with "Shut down"; the running Android emulators; the devices Flutter can run on now. The
// first two cards end in a pill whose popover lists what can be started. Without a simulator
// tool (always on Linux) the simulators card is left out. The devices model holds every list;
// the panel keeps only which popover is open, and loads the lists when it first shows with
// nothing known.
class FlutterDevicesPanel : public Gtk::Box {
 public:
  explicit FlutterDevicesPanel(AppModel& model);
  ~FlutterDevicesPanel() override;

  // What a person sees and presses, for tests.
  DeviceCard& simulatorsCard() { return *simulators_; }
  DeviceCard& emulatorsCard() { return *emulators_; }
  DeviceCard& readyCard() { return *ready_; }
  Gtk::Button& launchSimulatorButton() { return launchSimulator_->button(); }
  Gtk::Button& launchEmulatorButton() { return launchEmulator_->button(); }
  Gtk::Popover& simulatorPopover() { return simulatorPopover_; }
  Gtk::Popover& emulatorPopover() { return emulatorPopover_; }
  SimulatorLaunchList* simulatorList();
  EmulatorLaunchList* emulatorList();
  Gtk::Button* shutDownButton(const std::string& udid);
  bool showsRefresh() const;

 private:
  void buildCards();
  void sync();
  void syncHeader(const DeviceFacts& facts);
  void syncSimulators(const DeviceFacts& facts);
  void syncEmulators(const DeviceFacts& facts);
  void syncReady(const DeviceFacts& facts);
  void openSimulators();
  void openEmulators();
  void shutDown(const std::string& udid);
  void appeared();

  AppModel& model_;
  Gtk::Box header_;
  std::optional<bool> headerLoading_;
  Gtk::Box cards_{Gtk::Orientation::HORIZONTAL, 18};
  DeviceCard* simulators_ = nullptr;
  DeviceCard* emulators_ = nullptr;
  DeviceCard* ready_ = nullptr;
  Pill* launchSimulator_ = nullptr;
  Pill* launchEmulator_ = nullptr;
  Gtk::Popover simulatorPopover_;
  Gtk::Popover emulatorPopover_;
  DeferredSync deferred_;
};

}  // namespace quor
