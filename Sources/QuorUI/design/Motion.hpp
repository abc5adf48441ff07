#pragma once
#include <adwaita.h>
#include <glibmm/main.h>
#include <gtkmm/widget.h>

#include <functional>

namespace quor {

// The motion vocabulary of the interface, driven by libadwaita's animations on the widget's
// frame clock: they jump to their end on an unmapped widget and stop when it unmaps, so
// nothing ticks off screen.
namespace Motion {

// A spring given as the interface speaks of it: the time of one undamped period and the
// fraction of critical damping.
struct Spring {
  double response;
  double dampingFraction;
  // With unit mass.
  double stiffness() const;
};

inline constexpr Spring press{0.2, 0.7};
inline constexpr Spring hover{0.3, 0.75};
inline constexpr Spring entrance{0.5, 0.8};
// Dialogs come and go without overshoot.
inline constexpr Spring dialog{0.3, 1.0};

// In pixels: a motion that moves nothing by this much shows no change worth a frame.
inline constexpr double smallestVisibleStep = 1.0;

// Whether some of the widget can be seen: it is mapped, its window is not minimised, and part
// of it lies inside every ancestor that clips (a scrolled view, a list). Never-ending motion
// draws nothing while this is false.
bool isOnScreen(Gtk::Widget& widget);

// Whether the desktop lets things move (`gtk-enable-animations`; GNOME's "Reduce Animation"
// turns it off): with animations off nothing moves by itself, and libadwaita's springs and
// timed motions jump to their end.
bool animationsEnabled(Gtk::Widget& widget);

// Entrances are staggered by position, capped so that long grids do not keep trickling in.
double appearDelaySeconds(int index);

// The value `amount` of the way from `from` to `to` (0 is `from`, 1 is `to`).
constexpr double between(double from, double to, double amount) { return from + (to - from) * amount; }

}  // namespace Motion

// One value that springs towards its target, starting from where it is and keeping its speed
// when retargeted mid-flight. A member of the widget it animates.
class SpringValue {
 public:
  SpringValue(Gtk::Widget& widget, Motion::Spring spring, double initial, std::function<void(double)> onValue);
  ~SpringValue();
  SpringValue(const SpringValue&) = delete;
  SpringValue& operator=(const SpringValue&) = delete;

  // `done` runs once the value has settled on `target` (at once on an unmapped widget).
  void animateTo(double target, std::function<void()> done = {});
  // Without animation.
  void jumpTo(double value);
  double value() const { return value_; }

 private:
  static void onTick(double value, gpointer self);
  static void onDone(AdwAnimation*, gpointer self);

  AdwAnimation* animation_;
  double value_;
  std::function<void(double)> onValue_;
  std::function<void()> done_;
};

// A value that runs from `from` to `to` over and over (and back, when alternating) for as long
// as the widget is mapped; it starts again from `from` each time the widget maps, once the work
// waiting in the main loop is done: a frame-driven loop keeps a frame always due where frames
// draw slower than they last, and GTK's own idle work (the window joining the accessibility
// bus among it) would wait behind it for as long as it plays.
class LoopingValue : public sigc::trackable {
 public:
  LoopingValue(Gtk::Widget& widget, int durationMs, bool alternate, AdwEasing easing, double from, double to,
               std::function<void(double)> onValue);
  ~LoopingValue();
  LoopingValue(const LoopingValue&) = delete;
  LoopingValue& operator=(const LoopingValue&) = delete;

  bool playing() const;

 private:
  static void onTick(double value, gpointer self);
  void onMap();

  Gtk::Widget& widget_;
  AdwAnimation* animation_;
  std::function<void(double)> onValue_;
  sigc::connection start_;
};

}  // namespace quor
