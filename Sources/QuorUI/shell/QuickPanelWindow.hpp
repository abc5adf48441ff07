#pragma once
#include <gtkmm.h>

#include <chrono>
#include <optional>
#include <utility>

#include "QuorUI/design/WeakWidget.hpp"

namespace quor {

// The host of the quick panel: an undecorated window kept above the others. Under the tray
// icon it is centred on the clicked point, opening downwards from a top panel and upwards from
// a bottom one; as the floating fallback its top-right corner sits 12 px inside the right edge
// and 8 px below the top of the primary monitor's work area. Placing works on X11 only (Wayland
// lets no client place its windows); when its content grows or shrinks while it is shown it is
// placed again, so it never reaches past the work area. The insets are its drawn edge's: its
// frame counts in, a shadow drawn around it does not. It hides itself when it stops being the
// active window. Put away with Escape, it gives the keyboard back to the window that had it when
// the panel opened.
class QuickPanelWindow : public Gtk::Window {
 public:
  static constexpr int rightInset = 12;
  static constexpr int topInset = 8;

  QuickPanelWindow();

  using Point = std::pair<int, int>;
  using Size = std::pair<int, int>;

  // Sizes the window to its content, places it (under `anchor`, a screen point, or as the
  // fallback) and brings it to the front; `eventTime` is the time of the user's action that
  // asked for it (0: unknown), which lets the window manager hand it the focus.
  void showPanel(std::optional<Point> anchor, unsigned eventTime = 0);
  // Where the panel's top-left corner goes, in the work area's coordinates.
  static Point placement(const Gdk::Rectangle& workArea, int width, int height, std::optional<Point> anchor);
  void hidePanel();
  // Hides it and gives the keyboard back to the window that had it, its focus where it was.
  void putAway();
  bool isShown() const { return get_visible(); }
  // True for a short moment after the panel hid because another window took the focus, so
  // the click on the tray icon that took it closes the panel instead of opening it again.
  bool justLostFocus() const;

 private:
  // The panel as drawn: its content and the frame around it.
  Size panelSize();
  Point shadowOffset();
  // Places the panel of `size` under the anchor it was shown for.
  void placeOnX11(Size size);
  void followSize();
  void onActiveChanged();

  std::chrono::steady_clock::time_point lostFocusAt_{};
  std::optional<Point> anchor_;
  Size placedSize_{};
  WeakWidget keyboardOwner_;
};

}  // namespace quor
