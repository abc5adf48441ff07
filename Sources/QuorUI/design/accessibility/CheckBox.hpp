#pragma once
#include <gtkmm/checkbutton.h>

namespace quor {

// A check box of its own, not one of a group of options: only Space, Return, a click and its
// accessible "click" tick it. GTK 4.8 treats every check button as one of a group whose arrow
// keys pick the next option, and a box alone picks itself: the arrow keys, with which a
// screen-reader user looks around, would tick it. Here they move the focus on, as from any
// other control.
class CheckBox : public Gtk::CheckButton {
 public:
  CheckBox();
};

}  // namespace quor
