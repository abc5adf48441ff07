#pragma once
#include <gtkmm/gesturedrag.h>
#include <gtkmm/window.h>

#include <optional>

#include "QuorUI/design/HandMove.hpp"
#include "QuorUI/design/WindowContext.hpp"

namespace quor {

// Gives the main window its chrome-less look (no title bar: the content reaches the top edge
// and the page header carries the window controls; a drag on the bare background moves the
// window, one on content never does) and keeps the window context's `windowIsFullScreen` true
// from the moment the window goes full screen until it has left it. With QuorFullScreen set, the window goes full screen 1.0 s after
// it is styled. A window is styled once; styling it again changes nothing.
class WindowStyler : public sigc::trackable {
 public:
  static WindowStyler& style(Gtk::Window& window, WindowContext& context);

  // Whether the delayed step asks for full screen.
  static bool shouldEnterFullScreen(bool keySet, bool alreadyFullScreen) { return keySet && !alreadyFullScreen; }
  // Whether a press at (x, y) of `window` lands on its bare background: no control (a disabled
  // one neither), text, picture, list, scrollable area or card lies there.
  static bool isBackgroundAt(Gtk::Window& window, double x, double y);
  bool fullScreenScheduled() const { return fullScreenStep_.connected(); }
  int fullScreenRequests() const { return fullScreenRequests_; }

 private:
  WindowStyler(Gtk::Window& window, WindowContext& context);
  void onFullscreenedChanged();
  void enterFullScreenIfAsked();
  void onDragBegin(double x, double y);
  void onDragUpdate(double offsetX, double offsetY);

  Gtk::Window& window_;
  WindowContext& context_;
  Glib::RefPtr<Gtk::GestureDrag> drag_;
  bool moving_ = false;
  std::optional<HandMove> handMove_;
  sigc::connection fullScreenStep_;
  int fullScreenRequests_ = 0;
};

}  // namespace quor
