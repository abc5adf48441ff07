#pragma once
#include <gtkmm/box.h>
#include <gtkmm/button.h>
#include <gtkmm/label.h>
#include <gtkmm/spinner.h>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "QuorCore/projects/Project.hpp"
#include "QuorUI/app/AppModel.hpp"
#include "QuorUI/design/Pill.hpp"
#include "QuorUI/devices/DeviceViewRules.hpp"
#include "QuorUI/window/DeferredSync.hpp"

namespace quor {

// Where a Flutter project runs: the popover of a project's run control. It lists the devices
// Flutter can run on now (this desktop among them wherever Flutter is installed) and says
// which tools are missing; choosing one closes the popover (`dismiss`) and runs the project's
// Flutter service there. Below, it offers to start the first idle simulators of the newest
// runtime and every Android virtual device; the lists reload once a started device has had
// time to boot, whether or not the popover is still open. Each showing reloads the lists.
// What ends after the picker has hidden (the "Starting …" line's end) never reaches it.
class FlutterDevicePicker : public Gtk::Box {
 public:
  FlutterDevicePicker(AppModel& model, Project project, std::function<void()> dismiss);

  // What a person sees and presses, for tests.
  Gtk::Button* deviceButton(const std::string& id);
  Gtk::Button* startButton(const std::string& id);  // a simulator's udid or an AVD's name
  std::vector<std::string> startRowTitles() const;
  bool showsSpinner() const { return spinner_.get_visible(); }
  bool showsNothingReady() const { return nothingReady_.get_visible(); }
  bool showsStartSection() const { return startSection_.get_visible(); }
  std::optional<std::string> footer() const;

 private:
  void sync();
  void syncReady(const DeviceFacts& facts);
  void syncMissingTools(const std::vector<std::string>& texts);
  void syncStartRows(const DeviceFacts& facts);
  void syncFooter();
  void choose(const std::string& deviceID);
  void addStartRow(const std::string& symbol, const std::string& title, const std::string& subtitle,
                   const std::string& id, std::function<void()> action);
  void startSimulator(const SimulatorDevice& simulator);
  void startEmulator(const std::string& avd);
  Task<void> clearStartingAfter(Task<void> startAndReload);
  void shown();
  void hidden();
  void describeNotes(const DeviceFacts& facts);

  AppModel& model_;
  const Project project_;
  const std::function<void()> dismiss_;
  std::optional<std::string> starting_;
  // Lives while the picker shows: work that ends later finds it gone and leaves the picker be.
  std::shared_ptr<int> showing_;

  Gtk::Box header_{Gtk::Orientation::HORIZONTAL, 8};
  // The title as a heading that takes the focus when the picker shows, and says what the
  // picker's notes say.
  Gtk::Box headline_;
  Gtk::Label title_;
  Gtk::Spinner spinner_;
  Gtk::Button* refresh_ = nullptr;
  Gtk::Label nothingReady_;
  Gtk::Box* missingTools_ = nullptr;
  Gtk::Widget* missingToolsCap_ = nullptr;
  Gtk::Box ready_{Gtk::Orientation::VERTICAL, 10};
  Gtk::Box startSection_{Gtk::Orientation::VERTICAL, 10};
  Gtk::Box startRows_{Gtk::Orientation::VERTICAL, 10};
  Gtk::Box footer_{Gtk::Orientation::HORIZONTAL, 6};
  Gtk::Label footerText_;

  std::vector<FlutterDevice> shownReady_;
  std::vector<std::string> shownMissingTools_;
  std::map<std::string, Gtk::Button*> deviceButtons_;
  std::string shownStartKey_;
  std::map<std::string, Gtk::Button*> startButtons_;
  std::vector<std::string> startTitles_;
  DeferredSync deferred_;
};

}  // namespace quor
