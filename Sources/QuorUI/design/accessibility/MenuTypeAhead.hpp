#pragma once
#include <gtkmm/popover.h>

namespace quor {

// Type-ahead in a menu made from a menu model (a popover menu of many projects): a letter typed
// takes the focus to the next item whose title starts with it, as lists on this desktop do;
// letters typed within a second of each other spell one beginning ("be" for beacon), and the
// same letter again goes on to the next item it begins. GTK 4.8's menus only take the arrows.
namespace MenuTypeAhead {

void install(Gtk::Popover& menu);

}  // namespace MenuTypeAhead
}  // namespace quor
