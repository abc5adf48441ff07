/*
 * Shows the simulators and emulators that can be started, each list in a shared frame with a title
 * over a scrolling column of rows. Changes in the model ask for a sync through deferred_, and sync
 * compares the new data with what is shown and rebuilds the rows only when the layout differs. A
 * click hands the work to DeviceActions as a detached task on the model. The simulator list also
 * keeps a copy of the current runtime header at its top edge, worked out by pinRuntime and
 * positioned by placePinned.
 */
#include "QuorUI/devices/DeviceLaunchLists.hpp"

#include <glibmm/ustring.h>
#include <gtkmm/adjustment.h>

#include <algorithm>

#include "QuorUI/design/accessibility/AccessibleName.hpp"
#include "QuorUI/devices/DeviceActions.hpp"
#include "QuorUI/devices/DeviceStyle.hpp"
#include "QuorUI/devices/DeviceViewRules.hpp"

namespace quor {
namespace {

constexpr int titlePadding = 14;
constexpr int launchListPadding = 8;

// What a simulator list is laid out from: its groups without the running states, which
// change in place.
std::string layoutKey(const std::vector<DeviceParsers::RuntimeGroup>& groups) {
  // Order counts as well as content, so devices that only change places also lead to a rebuild.
  std::string key;
  for (const auto& group : groups) {
    key += group.runtime + '\n';
    for (const auto& device : group.devices) key += device.udid + '\t' + device.name + '\n';
  }
  return key;
}

Gtk::Label* runtimeHeader(const std::string& runtime) {
  auto* header = Gtk::make_managed<Gtk::Label>();
  AccessibleName::showInCapitals(*header, runtime);
  header->add_css_class("quor-device-heading");
  header->add_css_class("quor-device-runtime");
  header->set_xalign(0);
  header->set_hexpand(true);
  return header;
}

}  // namespace

LaunchListFrame::LaunchListFrame(const std::string& title, int width)
    : Gtk::Box(Gtk::Orientation::VERTICAL, 0), title_(title) {
  DeviceStyle::install();
  add_css_class("quor-device-list");
  set_size_request(width, -1);
  title_.add_css_class("quor-device-headline");
  title_.set_xalign(0);
  title_.set_margin(titlePadding);
  divider_.add_css_class("quor-device-divider");
  rows_.set_margin(launchListPadding);
  scroller_.set_policy(Gtk::PolicyType::NEVER, Gtk::PolicyType::AUTOMATIC);
  scroller_.set_overlay_scrolling(false);  // the indicators stay visible
  scroller_.set_child(rows_);
  overlay_.set_child(scroller_);
  append(title_);
  append(divider_);
  append(overlay_);
}

// Minimum and maximum end up equal, which fixes the height of the list; rows beyond it scroll.
void LaunchListFrame::setListHeight(int height) {
  // Minimum first when growing, maximum first when shrinking: GTK refuses a minimum above the
  // maximum.
  if (height > scroller_.get_max_content_height()) {
    scroller_.set_max_content_height(height);
    scroller_.set_min_content_height(height);
  } else {
    scroller_.set_min_content_height(height);
    scroller_.set_max_content_height(height);
  }
}

// The rows are managed, so removing them ends them. Callers also clear the maps that hold pointers
// to them.
void LaunchListFrame::clearRows() {
  while (auto* child = rows_.get_first_child()) rows_.remove(*child);
}

SimulatorLaunchList::SimulatorLaunchList(DevicesModel& devices)
    : LaunchListFrame("Launch a simulator", 320), devices_(devices), deferred_([this] { sync(); }) {
  pinned_.add_css_class("quor-device-heading");
  pinned_.add_css_class("quor-device-runtime");
  pinned_.set_xalign(0);
  // Lets clicks and scrolling through to the rows beneath the header.
  pinned_.set_can_target(false);
  pinned_.set_visible(false);
  overlay_.add_overlay(pinned_);
  // Connected ahead of the default handler, which would otherwise place the header by its
  // alignment.
  overlay_.signal_get_child_position().connect(sigc::mem_fun(*this, &SimulatorLaunchList::placePinned), false);
  scroller_.get_vadjustment()->signal_value_changed().connect(sigc::mem_fun(*this, &SimulatorLaunchList::pinRuntime));
  // The model can outlive the list; track_object drops the connection when the list goes, so the
  // lambda does not run on a dead `this`.
  const auto request = sigc::track_object([this] { deferred_.request(); }, *this);
  devices_.simulators.signalChanged().connect(request);
  devices_.busy.signalChanged().connect(request);
  sync();
}

void SimulatorLaunchList::sync() {
  const DeviceFacts facts = DeviceFacts::of(devices_);
  const auto groups = DeviceParsers::groupedByRuntime(facts.simulators);
  // Rows are kept when only running states change, which preserves the scroll position and focus.
  // The empty check covers the first sync.
  if (layoutKey(groups) != layoutKey(shownGroups_) || rowsByUdid_.empty()) rebuild(groups);
  shownGroups_ = groups;
  for (const auto& group : groups)
    for (const auto& simulator : group.devices)
      if (auto* shown = row(simulator.udid)) shown->setState(DevicesPanelRules::simulatorRowState(simulator, facts));
  // Devices and headers are counted apart, since both take up height.
  setListHeight(DevicesPanelRules::simulatorListHeight(facts.simulators.size(), groups.size()));
  // Needed after a rebuild too: the headers are new and the pinned text may belong to a runtime
  // that has gone.
  pinRuntime();
}

void SimulatorLaunchList::rebuild(const std::vector<DeviceParsers::RuntimeGroup>& groups) {
  clearRows();
  headers_.clear();
  rowsByUdid_.clear();
  for (const auto& group : groups) {
    auto* header = runtimeHeader(group.runtime);
    rows_.append(*header);
    // Keeps the text as the header shows it, so the pinned copy reads the same.
    headers_.emplace_back(header, header->get_text());
    for (const auto& simulator : group.devices) {
      // The handler captures the model and a copy of the simulator, not the list, so the task it
      // starts needs nothing from the list.
      DevicesModel& devices = devices_;
      auto* row = Gtk::make_managed<LaunchListRow>(simulator.name, [&devices, simulator] {
        DeviceActions::bootThenRefresh(devices, simulator).detach();
      });
      rows_.append(*row);
      rowsByUdid_[simulator.udid] = row;
    }
  }
}

// GTK 4.8 lists have no pinned section headers: a copy of the header of the rows under the top
// edge lies over them, and the next header pushes it up and out as it arrives.
void SimulatorLaunchList::pinRuntime() {
  const double top = scroller_.get_vadjustment()->get_value();
  std::string current;
  std::optional<double> next;
  double height = 0;
  // Headers run from top to bottom, so the last one at or above the edge is current and the first
  // one below it is next. Unscrolled, the first header stands launchListPadding (8) below the edge
  // and nothing is pinned; from a scroll of 8 on, its copy appears.
  for (const auto& [header, runtime] : headers_) {
    const double shownAt = launchListPadding + header->get_allocation().get_y() - top;
    height = header->get_height();
    if (shownAt <= 0) current = runtime;
    else if (!next) next = shownAt;
  }
  // With headers 20 high, a next header 12 below the edge gives 12 - 20 = -8, so the copy is
  // pushed up by 8. At 30 the difference is positive and the copy stays at 0.
  pinnedOffset_ = next ? std::min(0.0, *next - height) : 0.0;
  pinned_.set_text(current);
  pinned_.set_visible(!current.empty());
  // Scrolling alone does not lay the overlay out again; this makes it ask placePinned for the new
  // offset.
  overlay_.queue_allocate();
}

bool SimulatorLaunchList::placePinned(Gtk::Widget* widget, Gdk::Rectangle& allocation) {
  // Leaves the position of other overlay children to GTK.
  if (widget != &pinned_) return false;
  int minimum = 0, natural = 0, ignored = 0;
  pinned_.measure(Gtk::Orientation::VERTICAL, -1, minimum, natural, ignored, ignored);
  // The rows have no width before their first allocation, hence the lower bound of 1.
  allocation = Gdk::Rectangle(launchListPadding, static_cast<int>(pinnedOffset_), std::max(rows_.get_width(), 1), natural);
  return true;
}

// Null for an unknown udid. The pointer holds only until the next rebuild, so callers should look
// it up afresh.
LaunchListRow* SimulatorLaunchList::row(const std::string& udid) {
  auto found = rowsByUdid_.find(udid);
  return found == rowsByUdid_.end() ? nullptr : found->second;
}

EmulatorLaunchList::EmulatorLaunchList(DevicesModel& devices, std::function<void()> close)
    : LaunchListFrame("Launch an emulator", 300),
      devices_(devices),
      close_(std::move(close)),
      deferred_([this] { sync(); }) {
  devices_.avds.signalChanged().connect(sigc::track_object([this] { deferred_.request(); }, *this));
  sync();
}

void EmulatorLaunchList::sync() {
  const auto& avds = devices_.avds.get();
  // Set ahead of the early return, so the height is right even when no row changes.
  setListHeight(DevicesPanelRules::emulatorListHeight(avds.size()));
  // These rows carry no running state, so an unchanged list of names leaves nothing to update.
  if (avds == shownAVDs_ && !rowsByAVD_.empty()) return;
  shownAVDs_ = avds;
  clearRows();
  rowsByAVD_.clear();
  for (const auto& avd : avds) {
    auto* row = Gtk::make_managed<LaunchListRow>(DeviceParsers::displayName(avd), [this, avd] {
      // The launch is started before close_ runs, and its task is given the model, so closing the
      // list does not end it.
      DeviceActions::launchThenRefresh(devices_, avd).detach();
      if (close_) close_();
    });
    rows_.append(*row);
    rowsByAVD_[avd] = row;  // a name listed twice keeps its last row
  }
}

LaunchListRow* EmulatorLaunchList::row(const std::string& avd) {
  auto found = rowsByAVD_.find(avd);
  return found == rowsByAVD_.end() ? nullptr : found->second;
}

}  // namespace quor
