#pragma once
#include <gtest/gtest.h>
#include <gtkmm/window.h>

#include <memory>
#include <string>
#include <vector>

#include "QuorUI/design/ThemeRoot.hpp"
#include "QuorUI/design/WindowContext.hpp"

namespace quor::test {

// Tests that make real widgets: GTK and libadwaita are set up once per test process.
class DesignTest : public ::testing::Test {
 public:
  static void SetUpTestSuite();
};

// A themed window showing one widget, as the application's windows do.
class ThemedWindow {
 public:
  explicit ThemedWindow(Gtk::Widget& content, int width = 480, int height = 360);
  ~ThemedWindow();

  Gtk::Window& window() { return window_; }
  ThemeRoot& themeRoot() { return *themeRoot_; }
  WindowContext& context() { return *context_; }

 private:
  std::unique_ptr<ThemeRoot> themeRoot_;
  Gtk::Window window_;
  WindowContext* context_;
};

bool waitFor(const std::function<bool()>& done, int timeoutMs = 15000);
// Until the widget's frame clock has ticked `count` times: layout and drawing have run.
bool waitFrames(Gtk::Widget& widget, int count = 3);
// A window as GTK renders it, rendered once and then read at many points.
class Rendering {
 public:
  explicit Rendering(Gtk::Widget& anyWidgetOfTheWindow);
  // "#rrggbb" of one pixel of `widget` (in its own coordinates); "" outside the window.
  std::string at(Gtk::Widget& widget, int x, int y) const;

 private:
  Gtk::Widget& root_;
  int width_ = 0;
  int height_ = 0;
  std::vector<unsigned char> bytes_;  // B, G, R, A
};

// How far a text stands out from what its window draws behind it, at the least: the colour its
// style gives it (laid over each pixel, where it is translucent) against every pixel behind its
// text (a label's laid-out lines, another widget's whole box), rendered with the text itself
// hidden; 0 when none of it is in the window.
double leastTextContrast(Gtk::Widget& text);
// "#rrggbb" of one pixel of the widget (in its own coordinates) as GTK renders its window.
std::string pixel(Gtk::Widget& widget, int x, int y);
// Equal within rounding: each channel within 2 of the other's.
bool nearColour(const std::string& first, const std::string& second);
// The pixel `inset` in from the left edge of the widget's border box, halfway down.
std::string edgePixel(Gtk::Widget& widget, int inset);
// The X window of a shown window, for xdotool's `--window`: naming it directly spares xdotool a
// walk over every window of the display, which fails when another test's window goes meanwhile.
std::string xWindowOf(Gtk::Window& window);
// A key press (xdotool's name for it) sent to the window itself: other tests on the display
// take the focus whenever they show a window. False when xdotool fails.
bool pressKey(Gtk::Window& window, const std::string& key);

// The desktop's text at `scale` times its usual size (GNOME's "Large Text" is 1.5), as its
// settings daemon sets it, for as long as this lives.
class DesktopTextScale {
 public:
  explicit DesktopTextScale(double scale);
  ~DesktopTextScale();
  DesktopTextScale(const DesktopTextScale&) = delete;
  DesktopTextScale& operator=(const DesktopTextScale&) = delete;

 private:
  int before_ = 0;
};

// The desktop's animations off ("Reduce Animation") for as long as this lives; `set` turns them
// on or off meanwhile, as the desktop's switch does.
class DesktopAnimations {
 public:
  explicit DesktopAnimations(bool enabled);
  ~DesktopAnimations();
  DesktopAnimations(const DesktopAnimations&) = delete;
  DesktopAnimations& operator=(const DesktopAnimations&) = delete;
  void set(bool enabled);

 private:
  bool before_ = true;
};

}  // namespace quor::test
