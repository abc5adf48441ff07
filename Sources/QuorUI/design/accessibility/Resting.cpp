/*
 * Disables a control without taking the focus from it. `set` makes a control without the focus
 * insensitive at once; one that holds it stays sensitive but is announced as disabled, ignores the
 * pointer and swallows the keys that would activate it. When the focus leaves, `focusMoved` makes
 * it insensitive like the rest. The state lives in a `Rest` attached to the control itself.
 */
#include "QuorUI/design/accessibility/Resting.hpp"

#include <gdk/gdkkeysyms.h>
#include <gtkmm/eventcontrollerkey.h>
#include <gtkmm/window.h>

#include "QuorUI/design/WeakWidget.hpp"
#include "QuorUI/design/accessibility/FocusSuccession.hpp"

namespace quor::Resting {
namespace {

constexpr const char* restKey = "quor-resting";
constexpr const char* restingClass = "quor-resting";

// How one control rests, set on it the first time it does.
struct Rest {
  // What `set` last asked for; it stays true after the focus has left, while `holding` ends there.
  bool resting = false;
  // Resting with the focus on it, or on a part of it (a menu button's toggle).
  bool holding = false;
  WeakWidget holder;
  // The window's focus, watched while it holds it.
  sigc::connection focusMoved;
};

bool usesControl(guint key) {
  switch (key) {
    case GDK_KEY_Return:
    case GDK_KEY_KP_Enter:
    case GDK_KEY_ISO_Enter:
    case GDK_KEY_space:
    case GDK_KEY_KP_Space: return true;
    default: return false;
  }
}

void sayDisabled(Gtk::Widget& widget, bool disabled) {
  gtk_accessible_update_state(GTK_ACCESSIBLE(widget.gobj()), GTK_ACCESSIBLE_STATE_DISABLED, disabled ? TRUE : FALSE,
                              -1);
}

Rest& restOf(Gtk::Widget& control);

// Undoes `hold` but leaves the sensitivity to the caller: `focusMoved` turns it off, `set` turns
// it on.
void letGo(Gtk::Widget& control, Rest& rest) {
  if (!rest.holding) return;
  rest.holding = false;
  rest.focusMoved.disconnect();
  control.remove_css_class(restingClass);
  control.set_can_target(true);
  sayDisabled(control, false);
  if (Gtk::Widget* holder = rest.holder.get()) sayDisabled(*holder, false);
  rest.holder.set(nullptr);
}

// Left, it rests as the others do. The window going to the background leaves its focus where
// it is.
void focusMoved(Gtk::Widget& control) {
  Rest& rest = restOf(control);
  // A move between two parts of the same control does not end the hold.
  if (!rest.holding || FocusSuccession::holds(control)) return;
  letGo(control, rest);
  control.set_sensitive(false);
}

void hold(Gtk::Widget& control, Rest& rest) {
  auto* window = dynamic_cast<Gtk::Window*>(control.get_root());
  // Without a window there is no focus to watch, so nothing would end the hold.
  if (!window) return control.set_sensitive(false);
  rest.holding = true;
  rest.holder.set(window->get_focus());
  control.add_css_class(restingClass);
  control.set_can_target(false);
  sayDisabled(control, true);
  if (Gtk::Widget* holder = rest.holder.get()) sayDisabled(*holder, true);
  rest.focusMoved = window->property_focus_widget().signal_changed().connect(
      sigc::track_object([&control] { focusMoved(control); }, control));
}

Rest& restOf(Gtk::Widget& control) {
  if (auto* rest = static_cast<Rest*>(g_object_get_data(G_OBJECT(control.gobj()), restKey))) return *rest;
  auto* rest = new Rest;
  // The control owns its `Rest`, which is freed with it, and the key handler below is added just
  // once, on this first use.
  g_object_set_data_full(G_OBJECT(control.gobj()), restKey, rest, [](gpointer data) { delete static_cast<Rest*>(data); });
  auto keys = Gtk::EventControllerKey::create();
  keys->set_propagation_phase(Gtk::PropagationPhase::CAPTURE);
  // Returning true stops the key before the control sees it; others, such as Tab, pass, so the
  // focus can still leave.
  keys->signal_key_pressed().connect(
      sigc::track_object([&control](guint key, guint, Gdk::ModifierType) { return restOf(control).holding && usesControl(key); },
                         control),
      false);
  control.add_controller(keys);
  return *rest;
}

}  // namespace

void set(Gtk::Widget& control, bool resting) {
  Rest& rest = restOf(control);
  // A repeated call changes nothing, so a first call with false leaves the control's sensitivity
  // as it was.
  if (rest.resting == resting) return;
  rest.resting = resting;
  if (!resting) {
    letGo(control, rest);
    control.set_sensitive(true);
  } else if (FocusSuccession::holds(control)) {
    hold(control, rest);
  } else {
    control.set_sensitive(false);
  }
}

bool rests(Gtk::Widget& control) {
  // Read directly, since `restOf` would attach a `Rest` and a key handler just for asking.
  const auto* rest = static_cast<const Rest*>(g_object_get_data(G_OBJECT(control.gobj()), restKey));
  return rest && rest->resting;
}

}  // namespace quor::Resting
