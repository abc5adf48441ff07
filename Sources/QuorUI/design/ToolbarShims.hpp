#pragma once
#include <gtkmm/widget.h>
#include <gtkmm/window.h>

namespace quor {

// Window-toolbar behaviours of newer desktops than ours. GTK has none of them, so each shim
// leaves the window as it would be without it.
namespace ToolbarShims {

// Full screen keeps the toolbar the way the window's own rule shows it.
void quorToolbarOnHoverInFullScreen(Gtk::Window& window);
// Toolbar items draw no shared background behind them here anyway.
void quorNoSharedBackground(Gtk::Widget& toolbarItem);
// An empty item that shows nothing: the spacer of systems without flexible toolbar spacers.
Gtk::Widget* quorFlexibleToolbarSpacer();

}  // namespace ToolbarShims
}  // namespace quor
