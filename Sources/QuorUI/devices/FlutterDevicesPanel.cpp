/*
 * Shows the devices model as three cards side by side and offers to launch or shut down devices
 * from them. The constructor builds the cards and their two launch popovers once, then a change in
 * the model requests a deferred sync, which takes one DeviceFacts snapshot and hands it to the
 * header and to each card. User actions don't edit the cards: they go to the model or to
 * DeviceActions, and the cards are redrawn from the model by the next sync. The cards and pills
 * are held as plain pointers, so buildCards must run before the first sync.
 */
#include "QuorUI/devices/FlutterDevicesPanel.hpp"

#include "QuorUI/design/SectionHeader.hpp"
#include "QuorUI/devices/DeviceActions.hpp"
#include "QuorUI/design/accessibility/AccessibleName.hpp"
#include "QuorUI/devices/DeviceStyle.hpp"

namespace quor {
namespace {

using namespace DevicesPanelRules;

// Serves device types whose id is a method; the plain overload below is chosen for FlutterDevice,
// whose id is a field.
template <class Device>
std::vector<std::string> deviceIDs(const std::vector<Device>& devices) {
  std::vector<std::string> ids;
  for (const auto& device : devices) ids.push_back(device.id());
  return ids;
}

std::vector<std::string> deviceIDs(const std::vector<FlutterDevice>& devices) {
  std::vector<std::string> ids;
  for (const auto& device : devices) ids.push_back(device.id);
  return ids;
}

// Rows of Flutter devices: the name over the id Flutter knows it by, nothing at the end.
void showFlutterRows(DeviceCard& card, const std::vector<FlutterDevice>& devices) {
  // The ids go in the same order as the devices, so the index passed to either callback picks the
  // matching device.
  card.rows().show(
      deviceIDs(devices), [&](std::size_t index) { return Gtk::make_managed<DeviceRunningRow>(devices[index].name, devices[index].id); },
      [&](Gtk::Widget& row, std::size_t index) {
        static_cast<DeviceRunningRow&>(row).setTexts(devices[index].name, devices[index].id);
      });
}

Pill* launchPill(const std::string& title, std::function<void()> open) {
  auto* pill = Gtk::make_managed<Pill>(title, PillStyle::prominent, "play.fill", std::move(open));
  return pill;
}

// A popover parented this way is tied to its anchor by hand, which is why the destructor has to
// unparent it.
void attach(Gtk::Popover& popover, Gtk::Widget& anchor) {
  popover.add_css_class("quor-device-popover");
  popover.set_position(Gtk::PositionType::BOTTOM);
  popover.set_parent(anchor);
}

}  // namespace

FlutterDevicesPanel::FlutterDevicesPanel(AppModel& model)
    : Gtk::Box(Gtk::Orientation::VERTICAL, 14), model_(model), deferred_([this] { sync(); }) {
  DeviceStyle::install();
  add_css_class("quor-devices-panel");
  cards_.set_homogeneous(true);
  buildCards();
  append(header_);
  append(cards_);

  // The tracked slot is dropped with the panel, so a later change in the model can't call into a
  // destroyed one.
  DeviceFacts::watch(model_.devices(), sigc::track_object([this] { deferred_.request(); }, *this));
  signal_map().connect(sigc::mem_fun(*this, &FlutterDevicesPanel::appeared));
  sync();
}

// Popovers are not children a box lets go of by itself.
FlutterDevicesPanel::~FlutterDevicesPanel() {
  simulatorPopover_.unparent();
  emulatorPopover_.unparent();
}

void FlutterDevicesPanel::buildCards() {
  simulators_ = Gtk::make_managed<DeviceCard>("iOS Simulators", "iphone");
  launchSimulator_ = launchPill("Launch simulator\u2026", [this] { openSimulators(); });
  simulators_->setFooter(*launchSimulator_);
  attach(simulatorPopover_, launchSimulator_->button());

  emulators_ = Gtk::make_managed<DeviceCard>("Android Emulators", "smartphone");
  launchEmulator_ = launchPill("Launch emulator\u2026", [this] { openEmulators(); });
  emulators_->setFooter(*launchEmulator_);
  attach(emulatorPopover_, launchEmulator_->button());

  ready_ = Gtk::make_managed<DeviceCard>("Ready to run", "checkmark.seal");
  auto* hint = Gtk::make_managed<Gtk::Label>("Pick one when you press Flutter on a project.");
  hint->add_css_class("quor-device-caption");
  hint->set_xalign(0);
  hint->set_wrap(true);
  ready_->setFooter(*hint);

  for (auto* card : {simulators_, emulators_, ready_}) cards_.append(*card);
}

// Runs on each mapping, not just the first: while both the simulators and the AVDs are empty,
// showing the panel again loads again. Connected devices don't count as something known here.
void FlutterDevicesPanel::appeared() {
  const DevicesModel& devices = model_.devices();
  if (!devices.simulators.get().empty() || !devices.avds.get().empty()) return;
  model_.devices().refresh().detach();
  sync();  // at once: the load has begun, so the first frame shows it
}

void FlutterDevicesPanel::sync() {
  const DeviceFacts facts = DeviceFacts::of(model_.devices());
  syncHeader(facts);
  for (auto* card : {simulators_, emulators_, ready_}) card->setLoading(showsLoadingIndicator(facts));
  syncSimulators(facts);
  syncEmulators(facts);
  syncReady(facts);
}

void FlutterDevicesPanel::syncHeader(const DeviceFacts& facts) {
  // headerLoading_ starts empty, which equals neither true nor false, so the first sync builds a
  // header whichever state it finds. Later ones rebuild it only when loading starts or ends.
  if (headerLoading_ == facts.isLoading) return;
  headerLoading_ = facts.isLoading;
  if (auto* old = header_.get_first_child()) header_.remove(*old);
  auto* header = Gtk::make_managed<SectionHeader>("Devices", refreshTitle(facts),
                                                  [this] { model_.devices().refresh().detach(); });
  header->set_hexpand(true);
  header_.append(*header);
}

void FlutterDevicesPanel::syncSimulators(const DeviceFacts& facts) {
  simulators_->set_visible(showsSimulatorCard(facts));
  const auto booted = bootedSimulators(facts);
  simulators_->setIdle(booted.empty() ? std::optional<std::string>("No simulator running") : std::nullopt,
                       simulatorIdleDetail(facts));
  // Both callbacks refer to the local list of booted simulators, so they are valid only until this
  // method returns. The pill's click comes later and therefore keeps its own copy of the udid.
  simulators_->rows().show(
      deviceIDs(booted),
      [&](std::size_t index) {
        auto* row = Gtk::make_managed<DeviceRunningRow>(booted[index].name, booted[index].runtime);
        auto* shutDownPill = Gtk::make_managed<Pill>("Shut down", PillStyle::quiet, std::nullopt,
                                                     [this, udid = booted[index].udid] { shutDown(udid); });
        AccessibleName::set(shutDownPill->button(), "Shut down " + booted[index].name);
        row->setTrailing(*shutDownPill);
        return row;
      },
      [&](Gtk::Widget& row, std::size_t index) {
        static_cast<DeviceRunningRow&>(row).setTexts(booted[index].name, booted[index].runtime);
      });
  // Depends on all known simulators, not the booted ones, so the pill stays usable while the card
  // says none is running.
  launchSimulator_->button().set_sensitive(!facts.simulators.empty());
}

void FlutterDevicesPanel::syncEmulators(const DeviceFacts& facts) {
  const auto running = runningEmulators(facts);
  emulators_->setIdle(running.empty() ? std::optional<std::string>("No emulator running") : std::nullopt,
                      emulatorIdleDetail(facts));
  showFlutterRows(*emulators_, running);
  launchEmulator_->button().set_sensitive(!facts.avds.empty());
}

void FlutterDevicesPanel::syncReady(const DeviceFacts& facts) {
  // The idle text goes by the full connected list, while the rows come from readyRows and the note
  // from readyOverflow.
  ready_->setIdle(facts.connected.empty() ? std::optional<std::string>("Nothing ready") : std::nullopt,
                  readyIdleDetail(facts));
  showFlutterRows(*ready_, readyRows(facts));
  ready_->setNote(readyOverflow(facts));
}

void FlutterDevicesPanel::openSimulators() {
  // A new list is made for each opening and replaces the one left from the last.
  simulatorPopover_.set_child(*Gtk::make_managed<SimulatorLaunchList>(model_.devices()));
  simulatorPopover_.popup();
}

void FlutterDevicesPanel::openEmulators() {
  emulatorPopover_.set_child(
      *Gtk::make_managed<EmulatorLaunchList>(model_.devices(), [this] { emulatorPopover_.popdown(); }));
  emulatorPopover_.popup();
}

// Looks the udid up in the model's present list, so a click for a simulator no longer listed does
// nothing.
void FlutterDevicesPanel::shutDown(const std::string& udid) {
  DevicesModel& devices = model_.devices();
  for (const auto& simulator : devices.simulators.get())
    if (simulator.udid == udid) return DeviceActions::shutdownThenRefresh(devices, simulator).detach();
}

// Null until the popover has first been opened; afterwards the last list stays reachable even when
// the popover is closed.
SimulatorLaunchList* FlutterDevicesPanel::simulatorList() {
  return dynamic_cast<SimulatorLaunchList*>(simulatorPopover_.get_child());
}

EmulatorLaunchList* FlutterDevicesPanel::emulatorList() {
  return dynamic_cast<EmulatorLaunchList*>(emulatorPopover_.get_child());
}

// Searches from the row's end, where the trailing pill was put. Null when no row has this udid or
// the row holds no pill.
Gtk::Button* FlutterDevicesPanel::shutDownButton(const std::string& udid) {
  auto* row = simulators_->rows().row(udid);
  if (!row) return nullptr;
  for (auto* child = row->get_last_child(); child; child = child->get_prev_sibling())
    if (auto* pill = dynamic_cast<Pill*>(child)) return &pill->button();
  return nullptr;
}

bool FlutterDevicesPanel::showsRefresh() const { return headerLoading_ == false; }

}  // namespace quor
