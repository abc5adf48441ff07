#pragma once
#include <adwaita.h>
#include <glibmm/main.h>
#include <gtkmm/widget.h>

#include <functional>

#include "QuorKit/Observable.hpp"

namespace quor {

// A slow motion that never ends, for as long as the widget is mapped: the value eases from
// `from` to `to`, `durationMs` long, then either back again or from `from` once more. Unlike a
// frame-driven loop it wakes only when the value has moved by `step()` since it last reported,
// and reports nothing while the widget is out of sight (`Motion::isOnScreen`; it looks again
// on a tick of the beat at least half a second later and catches up once seen), so a drift that moves a drawing by a pixel now and
// then costs a few frames a second, not one every frame. Drifts shown together share frames:
// every drift wakes only on the ticks of one beat of the monotonic clock, and when one draws,
// the others that have gone half a step draw with it. While the user is away from the window
// (`WindowAttention`) drifts rest where they are and wake, caught up, on their return. A drift
// wakes only when the main loop has nothing else to do, so it never starves GTK's idle work.
// While the desktop has animations off (`Motion::animationsEnabled`) a drift stands still at
// `from`, with no timer, and starts again as soon as they are turned back on.
class MotionDrift : public sigc::trackable {
 public:
  // A window draws at most one frame a beat for all its never-ending motions together: each
  // frame redraws little, but GTK's software renderer still walks the whole window for it.
  static constexpr int beatMs = 500;

  enum class Cycle {
    // There and back, starting from `from` each time the widget maps.
    thereAndBack,
    // From `from` to `to` over and over, on a beat shared by every drift of the same length:
    // pulses that show together keep time together and wake in the same frames.
    repeating,
  };

  MotionDrift(Gtk::Widget& widget, int durationMs, AdwEasing easing, double from, double to,
              std::function<double()> step, std::function<void(double)> onValue,
              Cycle cycle = Cycle::thereAndBack);
  ~MotionDrift();
  MotionDrift(const MotionDrift&) = delete;
  MotionDrift& operator=(const MotionDrift&) = delete;

  bool playing() const { return wake_.connected(); }
  // The value `seconds` after the start (of the shared beat, when repeating).
  double valueAt(double seconds) const;

 private:
  void start();
  void stop();
  // The desktop turned its animations on or off while the widget is mapped.
  void animationsSwitched();
  void wakeAfter(int milliseconds);
  void report();
  // Stays where it is, with no timer, until the user is back at the window.
  void restUntilTheUserIsBack(Observable<bool>& resting);
  // Reports `value` unless it is the one reported last; whether it did.
  bool moveTo(double value);
  // Sleeps until the value will have moved by a step from the one reported last.
  void wakeForNextStep();
  // Wakes on the beat's tick at `tickUs` on the monotonic clock.
  void wakeOnTick(gint64 tickUs, gint64 nowUs);
  // A frame is coming: the drifts of the same window that have gone most of a step join it.
  void takeOthersAlong();
  double secondsRunning() const;

  Gtk::Widget& widget_;
  double duration_;
  AdwEasing easing_;
  double from_;
  double to_;
  Cycle cycle_;
  std::function<double()> step_;
  std::function<void(double)> onValue_;
  gint64 startedUs_ = 0;
  double reported_;
  sigc::connection wake_;
  sigc::connection restEnds_;
  sigc::connection animationsSwitch_;
};

}  // namespace quor
