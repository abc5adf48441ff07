#pragma once
#include <gtkmm/window.h>

#include "QuorKit/Observable.hpp"
#include "QuorUI/design/Theme.hpp"
#include "QuorUI/design/WindowAttention.hpp"

namespace quor {

class ThemeRoot;

// What GTK has no environment values for: the per-window state every view of a window can
// reach through its root. Attached to the window once; lives as long as the window.
class WindowContext {
 public:
  WindowContext(Gtk::Window& window, ThemeRoot& themeRoot) : themeRoot_(themeRoot), attention_(window) {}

  static WindowContext& attach(Gtk::Window& window, ThemeRoot& themeRoot);
  // The context of the window the widget is in; none before it is in one, or in a window
  // without a context.
  static WindowContext* of(const Gtk::Widget& widget);
  // The theme of the widget's window; light ember outside any themed window.
  static Theme themeOf(const Gtk::Widget& widget);

  ThemeRoot& themeRoot() { return themeRoot_; }
  // Whether the user is with the window; its never-ending motions rest while they are not.
  WindowAttention& attention() { return attention_; }

  // True while any dialog layer is shown over the window (the page header reads it).
  Observable<bool> modalIsOpen{false};
  // True from the moment the window goes full screen until it has left it.
  Observable<bool> windowIsFullScreen{false};

 private:
  ThemeRoot& themeRoot_;
  WindowAttention attention_;
};

}  // namespace quor
