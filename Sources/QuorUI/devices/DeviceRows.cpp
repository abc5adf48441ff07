/*
 * Builds the rows of the device views and keeps a column of them in step with a list of ids. The
 * two row types lay out their widgets in the constructor and are changed in place afterwards,
 * through setTexts() and setState(). KeyedRows puts a row inside a revealer and tracks it as an
 * entry: show() closes the entries whose id is gone, then adds or reuses one per id and puts them
 * in order. A closing entry stays in entries_ until its revealer has shut, so code that reads
 * entries_ has to look at leaving.
 */
#include "QuorUI/devices/DeviceRows.hpp"

#include <algorithm>

#include "QuorKit/TextCut.hpp"
#include "QuorUI/design/accessibility/AccessibleName.hpp"
#include "QuorUI/design/accessibility/Spoken.hpp"
#include "QuorUI/devices/DeviceStyle.hpp"

namespace quor {
namespace {

// The opacity transition of .quor-device-row in DeviceStyle also lasts 350 ms; change both
// together, or the slide and the fade end at different times.
constexpr int rowMotionMs = 350;  // about the settling time of the cards' spring

void styleAsOneLine(Gtk::Label& label, std::initializer_list<const char*> classes) {
  for (const char* name : classes) label.add_css_class(name);
  label.set_xalign(0);
  label.set_single_line_mode(true);
  label.set_ellipsize(Pango::EllipsizeMode::END);
}

}  // namespace

DeviceRunningRow::DeviceRunningRow(const std::string& title, const std::string& subtitle)
    : Gtk::Box(Gtk::Orientation::HORIZONTAL, 10), dot_(DeviceStyle::runningGreen(), 8) {
  DeviceStyle::install();
  dot_.set_valign(Gtk::Align::CENTER);
  styleAsOneLine(title_, {"quor-device-callout", "quor-device-medium"});
  styleAsOneLine(subtitle_, {"quor-device-caption"});
  // The texts take the spare width, which pushes whatever setTrailing() appends to the far end.
  texts_.set_hexpand(true);
  texts_.set_valign(Gtk::Align::CENTER);
  texts_.append(title_);
  texts_.append(subtitle_);
  append(dot_);
  append(texts_);
  setTexts(title, subtitle);
}

void DeviceRunningRow::setTexts(const std::string& title, const std::string& subtitle) {
  title_.set_text(oneLine(title));
  Spoken::showWholeOnHover(title_, oneLine(title));
  subtitle_.set_text(oneLine(subtitle));
}

void DeviceRunningRow::setTrailing(Gtk::Widget& trailing) {
  trailing.set_valign(Gtk::Align::CENTER);
  append(trailing);
}

LaunchListRow::LaunchListRow(const std::string& name, std::function<void()> launch)
    : Gtk::Box(Gtk::Orientation::HORIZONTAL, 8),
      running_("Running"),
      launch_(Gtk::make_managed<Pill>("Launch", PillStyle::quiet, std::nullopt, std::move(launch))) {
  DeviceStyle::install();
  add_css_class("quor-device-launch-row");
  dot_.add_css_class("quor-device-dot");
  dot_.set_size_request(7, 7);
  dot_.set_valign(Gtk::Align::CENTER);
  styleAsOneLine(name_, {"quor-device-callout"});
  name_.set_text(oneLine(name));
  Spoken::showWholeOnHover(name_, oneLine(name));
  name_.set_hexpand(true);
  running_.add_css_class("quor-device-running");
  spinner_.set_valign(Gtk::Align::CENTER);
  AccessibleName::set(launch_->button(), "Launch " + name);
  append(dot_);
  append(name_);
  append(spinner_);
  append(running_);
  append(*launch_);
  // Applies the default launch state, so the spinner and "Running" are hidden until the owner sets
  // another state.
  setState(state_);
}

void LaunchListRow::setState(DevicesPanelRules::LaunchRowState state) {
  using enum DevicesPanelRules::LaunchRowState;
  state_ = state;
  spinner_.set_visible(state == busy);
  spinner_.set_spinning(state == busy);
  running_.set_visible(state == running);
  launch_->set_visible(state == launch);
  if (state == running) dot_.add_css_class("running");
  else dot_.remove_css_class("running");
}

KeyedRows::KeyedRows(int gap) : Gtk::Box(Gtk::Orientation::VERTICAL), gap_(gap) { DeviceStyle::install(); }

void KeyedRows::show(const std::vector<std::string>& ids, const Make& make, const Update& update) {
  // The revealers are gathered before one is closed, because leave() can erase its entry at once
  // and that would break a loop still running over entries_.
  std::vector<Gtk::Revealer*> going;
  for (const auto& entry : entries_)
    if (!entry.leaving && std::ranges::find(ids, entry.id) == ids.end()) going.push_back(entry.revealer);
  for (auto* revealer : going) leave(*revealer);
  Gtk::Widget* previous = nullptr;
  for (std::size_t index = 0; index < ids.size(); ++index) {
    // The search takes in leaving entries, so an id that returns while its row is closing gets the
    // same widgets back.
    auto found = std::ranges::find(entries_, ids[index], &Entry::id);
    if (found == entries_.end()) {
      auto* revealer = Gtk::make_managed<Gtk::Revealer>();
      revealer->set_transition_type(Gtk::RevealerTransitionType::SLIDE_DOWN);
      revealer->set_transition_duration(rowMotionMs);
      Gtk::Widget* row = make(index);
      row->add_css_class("quor-device-row");
      row->set_margin_bottom(gap_);
      revealer->set_child(*row);
      // Runs when the revealer has fully opened or fully closed. Only a closed one whose entry is
      // still leaving is taken out; the captured revealer serves for the removal, since the
      // iterator is invalid after the erase.
      revealer->property_child_revealed().signal_changed().connect(sigc::track_object(
          [this, revealer] {
            if (revealer->get_child_revealed()) return;
            auto gone = std::ranges::find(entries_, revealer, &Entry::revealer);
            if (gone == entries_.end() || !gone->leaving) return;
            entries_.erase(gone);
            remove(*revealer);
          },
          *this));
      append(*revealer);
      entries_.push_back({ids[index], revealer});
      // push_back may move the entries, so the iterator is taken afresh.
      found = std::prev(entries_.end());
      // The rows of the first show() appear without sliding; later arrivals slide.
      arrive(*found, shownOnce_);
    } else {
      if (found->leaving) arrive(*found, true);
      if (update) update(*found->revealer->get_child(), index);
    }
    // Each listed row is put right behind the one before it, so rows still closing drift to the
    // end: with A, B, C on screen, showing A, C gives A, C, B while B closes.
    if (previous) reorder_child_after(*found->revealer, *previous);
    else reorder_child_at_start(*found->revealer);
    previous = found->revealer;
  }
  shownOnce_ = true;
}

void KeyedRows::arrive(Entry& entry, bool animated) {
  entry.leaving = false;
  // The duration has to be set before the reveal starts, since leave() and earlier arrivals may
  // have left another value.
  entry.revealer->set_transition_duration(animated ? rowMotionMs : 0);
  entry.revealer->set_reveal_child(true);
  entry.revealer->get_child()->add_css_class("shown");
}

// The row is taken out once it has closed, at once when it is not on screen (a revealer then
// jumps to its end), so nothing of the entry is touched after the call.
void KeyedRows::leave(Gtk::Revealer& revealer) {
  // Must come before set_reveal_child(false): the handler from show() can run inside that call and
  // ignores entries not marked as leaving.
  std::ranges::find(entries_, &revealer, &Entry::revealer)->leaving = true;
  revealer.set_transition_duration(rowMotionMs);
  revealer.get_child()->remove_css_class("shown");
  revealer.set_reveal_child(false);
}

std::vector<std::string> KeyedRows::ids() const {
  std::vector<std::string> shown;
  // The order is the one in which the entries were made: show() moves the widgets but does not
  // sort entries_.
  for (const auto& entry : entries_)
    if (!entry.leaving) shown.push_back(entry.id);
  return shown;
}

Gtk::Widget* KeyedRows::row(const std::string& id) const {
  auto found = std::ranges::find(entries_, id, &Entry::id);
  if (found == entries_.end() || found->leaving) return nullptr;
  return found->revealer->get_child();
}

}  // namespace quor
