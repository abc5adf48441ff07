#include "QuorUI/design/accessibility/FocusKeeper.hpp"

#include <gdkmm/frameclock.h>
#include <glibmm/main.h>
#include <gtk/gtk.h>

#include <memory>

#include "QuorUI/design/accessibility/AccessibleName.hpp"
#include "QuorUI/design/accessibility/FocusSuccession.hpp"

namespace quor {
namespace {

// The frames a scroll pane that took the focus waits for a control to be made inside it.
constexpr int framesForAControl = 10;

}  // namespace

FocusKeeper::FocusKeeper(Gtk::Window& window, std::function<Gtk::Widget*()> home)
    : window_(window), home_(std::move(home)) {
  window_.property_focus_widget().signal_changed().connect(sigc::mem_fun(*this, &FocusKeeper::focusChanged));
  window_.signal_map().connect(sigc::mem_fun(*this, &FocusKeeper::startOnFirstControl));
}

// GTK picks the first focus before the window is laid out, and may pick a scroll pane whose
// controls are not made yet: a window shown starts on its first control instead.
void FocusKeeper::startOnFirstControl() {
  starting_ = true;
  Glib::signal_idle().connect_once(sigc::track_object(
      [this] {
        starting_ = false;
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
  if (last && now) FocusSuccession::rememberOpener(*last, *now);
  // The focus moved on, or was let go on purpose (the window closes) from a control that could
  // still hold it.
  const bool fell = last && last != now && (!now || last->is_ancestor(*now));
  if (fell && !canHoldFocus(*last)) passOn(*last);
  else if (!starting_ && now && GTK_IS_SCROLLED_WINDOW(now->gobj()) && AccessibleName::given(*now).empty()) leaveBarePane(*now);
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
  // GTK hands the focus of a control that went to a container around it at the end of the
  // frame, which a screen reader would read out on the way: the keeper looks first, in that
  // frame's layout (a key's change is made within a frame), once the change that stranded the
  // focus is over (a Stop shown after its Run is hidden).
  auto clock = window_.get_frame_clock();
  if (!clock) {
    rescue_ = Glib::signal_idle().connect(sigc::bind_return(sigc::mem_fun(*this, &FocusKeeper::rescueStranded), false));
    return;
  }
  rescue_ = clock->signal_layout().connect(sigc::mem_fun(*this, &FocusKeeper::rescueStranded));
  clock->request_phase(Gdk::FrameClock::Phase::LAYOUT);
}

// A closed window is torn down by GTK before its wrapper goes: a look that was waiting for an
// idle then finds no window.
void FocusKeeper::rescueStranded() {
  rescue_.disconnect();
  if (!window_.gobj()) return;
  Gtk::Widget* stranded = last_.get();
  if (!stranded || window_.get_focus() != stranded) return;
  if (!canHoldFocus(*stranded)) return passOn(*stranded);
  // Back within the frame (a Run hidden as its service starts and shown again as it exits at
  // once), the control would still lose the focus, and what it says with it: GTK moves the focus
  // off a control that was hidden to a container around it once the frame is drawn. Taken again,
  // the focus stays.
  stranded->grab_focus();
}

void FocusKeeper::passOn(Gtk::Widget& leaving) {
  Gtk::Widget& from = FocusSuccession::opener(leaving);
  if (&from != &leaving && canHoldFocus(from) && from.grab_focus()) return;
  Gtk::Widget* home = home_ ? home_() : nullptr;
  if (from.get_parent() && FocusSuccession::toNeighbour(from, home)) return;
  if (home && home->get_mapped()) home->child_focus(Gtk::DirectionType::TAB_FORWARD);
}

void FocusKeeper::leaveBarePane(Gtk::Widget& pane) {
  auto frames = std::make_shared<int>(0);
  pane.add_tick_callback(sigc::track_object(
      [this, &pane, frames](const Glib::RefPtr<Gdk::FrameClock>&) {
        if (window_.get_focus() != &pane) return false;
        GtkWidget* shown = gtk_scrolled_window_get_child(GTK_SCROLLED_WINDOW(pane.gobj()));
        if (shown && gtk_widget_child_focus(shown, GTK_DIR_TAB_FORWARD)) return false;
        return ++*frames < framesForAControl;
      },
      *this, pane));
}

bool FocusKeeper::canHoldFocus(Gtk::Widget& widget) const {
  return widget.get_root() == &window_ && FocusSuccession::canTake(widget);
}

}  // namespace quor
