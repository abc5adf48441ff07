#pragma once
#include <gtkmm.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "QuorCore/projects/Project.hpp"
#include "QuorUI/app/AppModel.hpp"
#include "QuorUI/browser/RunPillShape.hpp"
#include "QuorUI/design/Pill.hpp"
#include "QuorUI/design/PillLabel.hpp"

namespace quor {

// The one control that starts and stops a project wherever it is shown: a red Stop pill while
// any of its services is starting or running, else a Run pill whose click runs the preferred
// action and whose menu lists every action; nothing for a project without services. With more
// than one action the pill ends in a chevron that opens the menu, which press-and-hold and a
// secondary click open too. Flutter first asks for a device in a popover.
class RunPill : public Gtk::Box {
 public:
  // Builds the device chooser shown for Flutter; given a function that closes the popover.
  using DevicePickerFactory = std::function<Gtk::Widget*(AppModel&, const Project&, std::function<void()> dismiss)>;
  static DevicePickerFactory& devicePicker();

  RunPill(AppModel& model, Project project);
  ~RunPill() override;

  // Among other projects' run controls (a grid of cards), each control names its project:
  // "Run shop", "Stop shop".
  void nameAfterProject();
  const RunPillShape& shape() const { return shape_; }
  // What the user can do, for tests: a click, an entry of the menu.
  void click();
  void choose(RunAction action);
  bool showsDevices() const { return devices_.get_visible(); }
  Gtk::Button& menuButton() { return more_; }
  bool showsMenu() const { return menu_.get_visible(); }

 private:
  void sync();
  void start(RunAction action);
  void openMenu();

  AppModel& model_;
  Project project_;
  RunPillShape shape_;
  // The error the run last ended with, once the pill has looked.
  std::optional<std::string> failure_;
  bool synced_ = false;
  bool namesProject_ = false;
  Pill stop_;
  Gtk::Button run_;
  PillLabel runLabel_;
  Gtk::Button more_;
  Gtk::Box moreFace_;
  Gtk::Popover menu_;
  Gtk::Box menuItems_{Gtk::Orientation::VERTICAL, 2};
  Gtk::Popover devices_;
};

}  // namespace quor
