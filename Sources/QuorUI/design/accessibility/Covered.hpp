#pragma once
#include <gtkmm/widget.h>

namespace quor {

// What a dialog or the walkthrough lies over: it takes neither the pointer nor the keyboard
// focus, refuses the actions of assistive technologies and is hidden from them, so a screen
// reader, or a script looking for the first field on screen, never meets a control it cannot
// use (the search field behind the walkthrough, a Stop behind a sheet).
namespace Covered {

void set(Gtk::Widget& content, bool covered);

}  // namespace Covered
}  // namespace quor
