/*
 * Shows the devices a project can run on, offers idle simulators and emulators to start, and runs
 * the project on the one chosen. Changes in the devices model request a deferred sync(), which
 * takes one DeviceFacts reading and updates the parts from it, rebuilding rows only where their
 * content differs from what was last shown. The footer is apart from this: it follows starting_,
 * which a "Start" click sets and the end of that start, or closing the picker, clears. The token
 * showing_ lives from map to unmap and tells a finished start whether its picker is still the one
 * on screen. Refreshes, starts and runs are detached tasks, so they outlast the click that began
 * them.
 */
#include "QuorUI/devices/FlutterDevicePicker.hpp"

#include <gtkmm/image.h>
#include <gtkmm/popover.h>

#include <set>

#include "QuorKit/TextCut.hpp"
#include "QuorCore/devices/DeviceParsers.hpp"
#include "QuorUI/design/IconButton.hpp"
#include "QuorUI/design/Symbols.hpp"
#include "QuorUI/design/layout/WidthCap.hpp"
#include "QuorUI/devices/DeviceActions.hpp"
#include "QuorUI/design/accessibility/AccessibleName.hpp"
#include "QuorUI/design/accessibility/Spoken.hpp"
#include "QuorUI/devices/DeviceStyle.hpp"
#include "QuorUI/design/Tooltip.hpp"

namespace quor {
namespace {

constexpr int pickerWidth = 320;
constexpr int padding = 16;

Gtk::Image* pickerSymbol(const std::string& name, const char* cssClass = nullptr) {
  auto* image = Gtk::make_managed<Gtk::Image>();
  image->set_from_icon_name(Symbols::iconName(name));
  if (cssClass) image->add_css_class(cssClass);
  return image;
}

Gtk::Label* label(const std::string& text, std::initializer_list<const char*> classes) {
  auto* made = Gtk::make_managed<Gtk::Label>(oneLine(text));
  for (const char* name : classes) made->add_css_class(name);
  made->set_xalign(0);
  return made;
}

// A sentence of the picker's own, which wraps.
void styleNote(Gtk::Label& note) {
  note.add_css_class("quor-device-callout");
  note.add_css_class("secondary");
  note.set_xalign(0);
  note.set_wrap(true);
}

// The key of the start rows shown, so they are rebuilt only when they change.
std::string startKey(const std::vector<SimulatorDevice>& simulators, const std::vector<std::string>& avds) {
  // Tabs and line breaks keep neighbouring fields apart; without them the names "ab", "c" and "a",
  // "bc" would give the same key and a change could be missed.
  std::string key;
  for (const auto& simulator : simulators) key += simulator.udid + '\t' + simulator.name + '\t' + simulator.runtime + '\n';
  for (const auto& avd : avds) key += avd + '\n';
  return key;
}

}  // namespace

FlutterDevicePicker::FlutterDevicePicker(AppModel& model, Project project, std::function<void()> dismiss)
    : Gtk::Box(Gtk::Orientation::VERTICAL, 10),
      model_(model),
      project_(std::move(project)),
      dismiss_(std::move(dismiss)),
      deferred_([this] { sync(); }) {
  DeviceStyle::install();
  set_margin(padding);
  // 320 less 16 on both sides leaves 288 for the content, the width missingToolsCap_ is given as
  // well.
  set_size_request(pickerWidth - 2 * padding, -1);

  title_.set_text(DevicePickerRules::title(project_.name));
  title_.add_css_class("quor-device-headline");
  title_.set_xalign(0);
  title_.set_hexpand(true);
  title_.set_ellipsize(Pango::EllipsizeMode::END);
  headline_.append(title_);
  headline_.add_css_class("quor-device-picker-heading");
  headline_.set_hexpand(true);
  // GTK takes a role only until the widget's accessible object is realized, so it is set here
  // during construction.
  g_object_set(headline_.gobj(), "accessible-role", GTK_ACCESSIBLE_ROLE_HEADING, nullptr);
  AccessibleName::from(headline_, title_);
  // A box takes no focus by default; shown() needs this to put the focus on the heading.
  headline_.set_focusable(true);
  refresh_ = Gtk::make_managed<IconButton>("arrow.clockwise", "Refresh devices",
                                           [this] { model_.devices().refresh().detach(); });
  header_.append(headline_);
  header_.append(spinner_);
  header_.append(*refresh_);

  styleNote(nothingReady_);

  auto* divider = Gtk::make_managed<Gtk::Box>();
  divider->add_css_class("quor-device-divider");
  // The divider and the heading sit inside the section, so they vanish with it when there is
  // nothing to start.
  startSection_.append(*divider);
  auto* startHeading = label("", {"quor-device-heading"});
  AccessibleName::showInCapitals(*startHeading, "Start a device");
  startSection_.append(*startHeading);
  startSection_.append(startRows_);

  footer_.append(*pickerSymbol("hourglass", "quor-device-symbol"));
  footerText_.add_css_class("quor-device-caption");
  footerText_.add_css_class("secondary");
  footerText_.set_xalign(0);
  footerText_.set_wrap(true);
  footerText_.set_hexpand(true);
  footer_.append(footerText_);

  // A popover measures its height for a width wider than it gives its content, so wrapped
  // lines are measured at the width they get.
  missingTools_ = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::VERTICAL, 8);
  missingToolsCap_ = Gtk::make_managed<WidthCap>(*missingTools_, pickerWidth - 2 * padding);
  // The order from top to bottom matters to the texts: "Start one below" needs the start section
  // under the note, and "it appears above when ready" needs the ready devices over the footer.
  for (Gtk::Widget* part : std::initializer_list<Gtk::Widget*>{&header_, &nothingReady_, &ready_, missingToolsCap_,
                                                                &startSection_, &footer_})
    append(*part);

  // Only a request is made here, so the rows are not rebuilt inside the model's signal. Tracking
  // the picker drops the slot when it is destroyed.
  DeviceFacts::watch(model_.devices(), sigc::track_object([this] { deferred_.request(); }, *this));
  signal_map().connect(sigc::mem_fun(*this, &FlutterDevicePicker::shown));
  signal_unmap().connect(sigc::mem_fun(*this, &FlutterDevicePicker::hidden));
  // Fills the picker from what the model already knows, before it is first mapped. sync() leaves
  // the footer alone, so that is set separately.
  sync();
  syncFooter();
}

void FlutterDevicePicker::shown() {
  // A fresh token for each opening: a start begun in an earlier one holds a weak pointer to the
  // old token and can no longer clear this opening's footer.
  showing_ = std::make_shared<int>(0);
  // Inside a popover, the picker brings its own padding.
  if (auto* popover = dynamic_cast<Gtk::Popover*>(Glib::wrap(gtk_widget_get_ancestor(GTK_WIDGET(gobj()), GTK_TYPE_POPOVER))))
    popover->add_css_class("quor-device-popover");
  model_.devices().refresh().detach();
  sync();  // at once: the load has begun, so the first frame shows it
  // The picker opens with the focus on its heading, which a screen reader reads with the notes.
  headline_.grab_focus();
}

void FlutterDevicePicker::hidden() {
  // Lets go of the token, so starts still under way leave the footer alone when they end; the
  // starts themselves go on. Clearing starting_ keeps an old message from greeting the next
  // opening.
  showing_.reset();
  starting_.reset();
  syncFooter();
}

void FlutterDevicePicker::sync() {
  // One reading serves all the parts below, so the notes, the ready devices and the start rows
  // cannot contradict each other.
  const DeviceFacts facts = DeviceFacts::of(model_.devices());
  spinner_.set_visible(facts.isLoading);
  spinner_.set_spinning(facts.isLoading);
  refresh_->set_visible(!facts.isLoading);
  nothingReady_.set_visible(DevicePickerRules::showsNothingReady(facts));
  nothingReady_.set_text(DevicePickerRules::nothingReadyText(facts));
  syncMissingTools(DevicePickerRules::missingTools(facts));
  describeNotes(facts);
  syncReady(facts);
  startSection_.set_visible(DevicePickerRules::showsStartSection(facts));
  syncStartRows(facts);
}

void FlutterDevicePicker::syncMissingTools(const std::vector<std::string>& texts) {
  // Set before the early return: on the first sync with nothing missing the texts equal the empty
  // shownMissingTools_, and the box still has to be hidden.
  missingToolsCap_->set_visible(!texts.empty());
  if (texts == shownMissingTools_) return;
  shownMissingTools_ = texts;
  while (auto* child = missingTools_->get_first_child()) missingTools_->remove(*child);
  for (const auto& text : texts) {
    auto* note = Gtk::make_managed<Gtk::Label>(text);
    styleNote(*note);
    missingTools_->append(*note);
  }
}

// The notes are on no control: the heading and Refresh say them.
void FlutterDevicePicker::describeNotes(const DeviceFacts& facts) {
  std::string notes;
  // The rule is asked again because nothingReady_ is given its text even while hidden; a screen
  // reader should hear the line only when it shows.
  if (DevicePickerRules::showsNothingReady(facts)) notes = DevicePickerRules::nothingReadyText(facts);
  for (const auto& text : DevicePickerRules::missingTools(facts)) notes = Spoken::description(notes, text, "");
  Spoken::describe(headline_, notes);
  Spoken::describe(*refresh_, notes);
}

void FlutterDevicePicker::syncReady(const DeviceFacts& facts) {
  const auto devices = DevicePickerRules::readyDevices(facts);
  ready_.set_visible(!devices.empty());
  // Most syncs change only the loading state; returning here keeps the buttons, and with them the
  // keyboard focus.
  if (devices == shownReady_) return;
  shownReady_ = devices;
  while (auto* child = ready_.get_first_child()) ready_.remove(*child);
  // The map holds plain pointers to buttons just removed from the box, so it is emptied together
  // with them.
  deviceButtons_.clear();
  for (const auto& device : devices) {
    auto* row = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, 8);
    row->append(*pickerSymbol("play.fill"));
    auto* name = label(device.name, {});
    name->set_hexpand(true);
    name->set_ellipsize(Pango::EllipsizeMode::END);
    row->append(*name);
    auto* button = Gtk::make_managed<Gtk::Button>();
    button->add_css_class("quor-device-choice");
    button->set_child(*row);
    Tooltip::set(*button, oneLine(device.id));
    AccessibleName::set(*button, device.name);
    // The id is copied into the slot, since device refers to a local list that is gone by the time
    // of a click.
    button->signal_clicked().connect(sigc::track_object([this, id = device.id] { choose(id); }, *this));
    ready_.append(*button);
    deviceButtons_[device.id] = button;
  }
}

void FlutterDevicePicker::syncStartRows(const DeviceFacts& facts) {
  const auto simulators = DevicePickerRules::simulatorsToStart(facts);
  // The key covers the shortlisted simulators rather than the full list, so a change among the
  // others rebuilds nothing.
  const auto key = startKey(simulators, facts.avds);
  if (key == shownStartKey_) return;
  shownStartKey_ = key;
  while (auto* child = startRows_.get_first_child()) startRows_.remove(*child);
  startButtons_.clear();
  startTitles_.clear();
  // Simulators come first, then virtual devices. Both share startButtons_, the former under their
  // udid and the latter under their AVD name.
  for (const auto& simulator : simulators)
    addStartRow("iphone", simulator.name, simulator.runtime, simulator.udid,
                [this, simulator] { startSimulator(simulator); });
  // The row shows the display name, while the raw name is kept as the key and for the launch.
  for (const auto& avd : facts.avds)
    addStartRow("smartphone", DeviceParsers::displayName(avd), "Android emulator", avd,
                [this, avd] { startEmulator(avd); });
}

void FlutterDevicePicker::addStartRow(const std::string& symbolName, const std::string& title,
                                      const std::string& subtitle, const std::string& id,
                                      std::function<void()> action) {
  auto* row = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, 8);
  auto* image = pickerSymbol(symbolName, "quor-device-symbol");
  image->set_size_request(18, -1);
  row->append(*image);
  auto* texts = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::VERTICAL, 0);
  texts->set_hexpand(true);
  texts->set_valign(Gtk::Align::CENTER);
  auto* titleLabel = label(title, {"quor-device-callout"});
  titleLabel->set_ellipsize(Pango::EllipsizeMode::END);
  texts->append(*titleLabel);
  texts->append(*label(subtitle, {"quor-device-caption"}));
  row->append(*texts);
  auto* start = Gtk::make_managed<Pill>("Start", PillStyle::quiet, std::nullopt, [this, title, action = std::move(action)] {
    // The footer is set before the action runs, so that a start which ends at once clears the
    // message instead of having it set afterwards and left standing.
    starting_ = title;
    syncFooter();
    action();
  });
  AccessibleName::set(start->button(), "Start " + title);
  row->append(*start);
  startRows_.append(*row);
  startButtons_[id] = &start->button();
  startTitles_.push_back(title);
}

void FlutterDevicePicker::syncFooter() {
  footer_.set_visible(starting_.has_value());
  // With nothing starting the text is emptied too, so the hidden label keeps no old name.
  footerText_.set_text(starting_ ? DevicePickerRules::startingText(*starting_) : "");
}

void FlutterDevicePicker::choose(const std::string& deviceID) {
  // The popover closes first; the run is the model's, and goes on without the picker.
  AppModel& model = model_;
  // These are copies because dismiss() may destroy the picker, and deviceID refers to a value held
  // by the clicked button's slot. From the dismissal on, only locals are used.
  const Project project = project_;
  const std::set<ServiceKind> kinds{ServiceKind::flutter};
  const std::optional<std::string> device = deviceID;
  // The callback is copied to a local so that it outlives the picker while it runs; an empty one
  // is skipped.
  if (auto dismiss = dismiss_) dismiss();
  model.run(project, kinds, device).detach();
}

void FlutterDevicePicker::startSimulator(const SimulatorDevice& simulator) {
  // The simulator is booted first and the lists are reloaded after the model's boot delay, which
  // lets the new device turn up among the ready ones.
  auto startAndReload = DeviceActions::bootThenRefresh(model_.devices(), simulator, DevicesModel::bootRefreshDelay);
  clearStartingAfter(std::move(startAndReload)).detach();
}

void FlutterDevicePicker::startEmulator(const std::string& avd) {
  auto startAndReload = DeviceActions::launchThenRefresh(model_.devices(), avd);
  clearStartingAfter(std::move(startAndReload)).detach();
}

Task<void> FlutterDevicePicker::clearStartingAfter(Task<void> startAndReload) {
  // Taken before the wait and kept in the coroutine, so it can be checked without touching the
  // picker. The task is a parameter by value for the same reason: it lives as long as the
  // coroutine does.
  const std::weak_ptr<int> showing = showing_;
  co_await startAndReload;
  // Expired means that the picker was closed, closed and opened again, or destroyed during the
  // wait. Members must not be used before this check.
  if (showing.expired()) co_return;
  starting_.reset();
  syncFooter();
}

Gtk::Button* FlutterDevicePicker::deviceButton(const std::string& id) {
  auto found = deviceButtons_.find(id);
  // Null for an id with no button. The pointer holds until syncReady() next rebuilds the rows.
  return found == deviceButtons_.end() ? nullptr : found->second;
}

Gtk::Button* FlutterDevicePicker::startButton(const std::string& id) {
  auto found = startButtons_.find(id);
  // Looks up a udid or a raw AVD name, not the title shown; null when no such row is offered.
  return found == startButtons_.end() ? nullptr : found->second;
}

std::vector<std::string> FlutterDevicePicker::startRowTitles() const { return startTitles_; }

std::optional<std::string> FlutterDevicePicker::footer() const {
  // Reads the footer's own visible flag, which syncFooter() sets, so the answer does not depend on
  // the picker being on screen.
  if (!footer_.get_visible()) return std::nullopt;
  return footerText_.get_text();
}

}  // namespace quor
