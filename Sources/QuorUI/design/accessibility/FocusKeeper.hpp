#pragma once
#include <gtkmm/window.h>

#include <functional>

#include "QuorUI/design/WeakWidget.hpp"

namespace quor {

// Keeps a window's keyboard focus on a control. When the focused control is hidden, made
// insensitive or removed, GTK 4.8 leaves the focus on it where no key reaches it, or lets it
// fall, in the next frame, to the nearest container that takes it (an unnamed scroll pane) or
// to nothing; the keeper gives it first, before that frame, to the control nearest to where the
// old one was (`FocusSuccession::toNeighbour`), or, with nothing left near it, to the first
// control of `home` (the page shown). A control in a popover or a menu that closes gives it
// back to the control that opened it (`FocusSuccession::opener`). A scroll pane without a name
// that took the focus because what it shows had no control yet (a page whose rows are made at
// its first layout) hands it on to its first control once there is one. A window shown starts
// on its first control.
class FocusKeeper : public sigc::trackable {
 public:
  FocusKeeper(Gtk::Window& window, std::function<Gtk::Widget*()> home);

 private:
  void focusChanged();
  void watch(Gtk::Widget* focus);
  void focusMayBeStranded();
  void rescueStranded();
  void passOn(Gtk::Widget& leaving);
  void leaveBarePane(Gtk::Widget& pane);
  void startOnFirstControl();
  bool canHoldFocus(Gtk::Widget& widget) const;

  Gtk::Window& window_;
  std::function<Gtk::Widget*()> home_;
  // The last widget that had the focus.
  WeakWidget last_;
  // The focused control's own changes: hidden (or a container around it), made insensitive.
  sigc::connection unmapped_;
  sigc::connection stateChanged_;
  // A look at a focus that may be stranded waits for the change that stranded it to end (a
  // Stop shown after its Run is hidden).
  sigc::connection rescue_;
  // From the window's map until it has placed its first focus: GTK's own first pick may be a
  // scroll pane, which is then left for the window's first control, not the pane's.
  bool starting_ = false;
};

}  // namespace quor
