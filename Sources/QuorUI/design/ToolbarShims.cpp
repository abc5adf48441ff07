/*
 * Both calls do nothing; the spacer is an empty managed box that its parent will own.
 */
#include "QuorUI/design/ToolbarShims.hpp"

#include <gtkmm/box.h>

namespace quor::ToolbarShims {

void quorToolbarOnHoverInFullScreen(Gtk::Window&) {}

void quorNoSharedBackground(Gtk::Widget&) {}

Gtk::Widget* quorFlexibleToolbarSpacer() { return Gtk::make_managed<Gtk::Box>(); }

}  // namespace quor::ToolbarShims
