#pragma once
#include <gtkmm/gesturedrag.h>
#include <gtkmm/window.h>

#include "QuorUI/design/WindowContext.hpp"

namespace quor {

// Gives the main window its chrome-less look (no title bar: the content reaches the top edge
// and the page header carries the window controls; any background area drags the window) and
// keeps the window context's `windowIsFullScreen` true from the moment the window goes full
// screen until it has left it. With QuorFullScreen set, the window goes full screen 1.0 s after
// it is styled. A window is styled once; styling it again changes nothing.
class WindowStyler : public sigc::trackable {
 public:
  static WindowStyler& style(Gtk::Window& window, WindowContext& context);

  // Whether the delayed step asks for full screen.
  static bool shouldEnterFullScreen(bool keySet, bool alreadyFullScreen) { return keySet && !alreadyFullScreen; }
  bool fullScreenScheduled() const { return fullScreenStep_.connected(); }
  int fullScreenRequests() const { return fullScreenRequests_; }

 private:
  WindowStyler(Gtk::Window& window, WindowContext& context);
  void onFullscreenedChanged();
  void enterFullScreenIfAsked();
  void onDragUpdate(double offsetX, double offsetY);

  Gtk::Window& window_;
  WindowContext& context_;
  Glib::RefPtr<Gtk::GestureDrag> drag_;
  bool moving_ = false;
  sigc::connection fullScreenStep_;
  int fullScreenRequests_ = 0;
};

}  // namespace quor
