/*
 * Moves the focus and the choice together when an arrow key is pressed in a group of options. The
 * key handler passes plain keys to `onKey`, which finds the focused option, calls `choose_` for
 * its neighbour and focuses that. `setOptions` and `setChosen` leave one option focusable, the
 * group's single Tab stop.
 */
#include "QuorUI/design/accessibility/RadioGroupKeys.hpp"

#include <gtkmm/eventcontrollerkey.h>

#include <algorithm>

namespace quor {

RadioGroupKeys::RadioGroupKeys(Gtk::Widget& group, std::function<void(std::size_t)> choose)
    : choose_(std::move(choose)) {
  // Ahead of the group's own arrows (a grid's), which would move the focus without choosing.
  auto keys = Gtk::EventControllerKey::create();
  keys->set_propagation_phase(Gtk::PropagationPhase::CAPTURE);
  keys->signal_key_pressed().connect(
      sigc::track_object(
          [this](guint key, guint, Gdk::ModifierType state) {
            const auto held = Gdk::ModifierType::SHIFT_MASK | Gdk::ModifierType::CONTROL_MASK |
                              Gdk::ModifierType::ALT_MASK | Gdk::ModifierType::SUPER_MASK;
            return (state & held) == Gdk::ModifierType{} && onKey(key);
          },
          *this, group),
      false);
  group.add_controller(keys);
}

void RadioGroupKeys::setOptions(std::vector<Gtk::Widget*> options) {
  options_ = std::move(options);
  setChosen(chosen_);
}

void RadioGroupKeys::setChosen(std::optional<std::size_t> chosen) {
  // An index past the end counts as none: with three options, 3 is dropped and option 0 becomes
  // the stop.
  chosen_ = chosen && *chosen < options_.size() ? chosen : std::nullopt;
  const std::size_t stop = chosen_.value_or(0);
  for (std::size_t index = 0; index < options_.size(); ++index) options_[index]->set_focusable(index == stop);
}

bool RadioGroupKeys::onKey(unsigned key) {
  int step = 0;
  if (key == GDK_KEY_Left || key == GDK_KEY_KP_Left || key == GDK_KEY_Up || key == GDK_KEY_KP_Up) step = -1;
  if (key == GDK_KEY_Right || key == GDK_KEY_KP_Right || key == GDK_KEY_Down || key == GDK_KEY_KP_Down) step = 1;
  const auto focused = std::ranges::find_if(options_, [](Gtk::Widget* option) { return option->has_focus(); });
  if (step == 0 || focused == options_.end()) return false;
  const auto at = static_cast<std::ptrdiff_t>(focused - options_.begin());
  const auto to = std::clamp<std::ptrdiff_t>(at + step, 0, static_cast<std::ptrdiff_t>(options_.size()) - 1);
  // The key is still taken at either end: from index 2 of three, Right gives 3, clamped back to 2.
  if (to == at) return true;
  const auto index = static_cast<std::size_t>(to);
  choose_(index);
  // Must come before `grab_focus`, which fails on an option that is not focusable yet.
  setChosen(index);
  options_[index]->grab_focus();
  return true;
}

}  // namespace quor
