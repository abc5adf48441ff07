#include "QuorUI/design/accessibility/FocusKeeper.hpp"

#include <glibmm/main.h>

#include "QuorUI/design/accessibility/FocusSuccession.hpp"

namespace quor {

FocusKeeper::FocusKeeper(Gtk::Window& window, std::function<Gtk::Widget*()> home)
    : window_(window), home_(std::move(home)) {
  window_.property_focus_widget().signal_changed().connect(sigc::mem_fun(*this, &FocusKeeper::focusChanged));
  window_.signal_map().connect(sigc::mem_fun(*this, &FocusKeeper::startOnFirstControl));
}

// GTK picks the first focus before the window is laid out, and may pick a scroll pane whose
// controls are not made yet: a window shown starts on its first control instead.
void FocusKeeper::startOnFirstControl() {
  Glib::signal_idle().connect_once(sigc::track_object(
      [this] {
        if (!window_.gobj()) return;
        Gtk::Widget* focus = window_.get_focus();
        if (focus && !GTK_IS_SCROLLED_WINDOW(focus->gobj())) return;
        window_.unset_focus();
        window_.child_focus(Gtk::DirectionType::TAB_FORWARD);
      },
      *this));
}

void FocusKeeper::focusChanged() {
  if (!window_.gobj()) return;
  Gtk::Widget* now = window_.get_focus();
  Gtk::Widget* last = last_.get();
  last_.set(now);
  watch(now);
  // The focus moved on, or was let go on purpose (the window closes) from a control that could
  // still hold it.
  const bool fell = last && last != now && (!now || last->is_ancestor(*now));
  if (fell && !canHoldFocus(*last)) passOn(*last);
}

void FocusKeeper::watch(Gtk::Widget* focus) {
  unmapped_.disconnect();
  stateChanged_.disconnect();
  if (!focus) return;
  unmapped_ = focus->signal_unmap().connect(sigc::mem_fun(*this, &FocusKeeper::focusMayBeStranded));
  stateChanged_ = focus->signal_state_flags_changed().connect(
      sigc::hide(sigc::mem_fun(*this, &FocusKeeper::focusMayBeStranded)));
}

void FocusKeeper::focusMayBeStranded() {
  Gtk::Widget* focus = last_.get();
  if (rescue_.connected() || !focus || canHoldFocus(*focus)) return;
  rescue_ = Glib::signal_idle().connect(sigc::bind_return(sigc::mem_fun(*this, &FocusKeeper::rescueStranded), false));
}

// A closed window is torn down by GTK before its wrapper goes: a look that was waiting for an
// idle then finds no window.
void FocusKeeper::rescueStranded() {
  if (!window_.gobj()) return;
  Gtk::Widget* stranded = last_.get();
  if (stranded && window_.get_focus() == stranded && !canHoldFocus(*stranded)) passOn(*stranded);
}

void FocusKeeper::passOn(Gtk::Widget& leaving) {
  Gtk::Widget* home = home_ ? home_() : nullptr;
  if (leaving.get_parent() && FocusSuccession::toNeighbour(leaving, home)) return;
  if (home && home->get_mapped()) home->child_focus(Gtk::DirectionType::TAB_FORWARD);
}

bool FocusKeeper::canHoldFocus(Gtk::Widget& widget) const {
  return widget.get_root() == &window_ && FocusSuccession::canTake(widget);
}

}  // namespace quor
