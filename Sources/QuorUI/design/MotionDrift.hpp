#pragma once
#include <adwaita.h>
#include <glibmm/main.h>
#include <gtkmm/widget.h>

#include <functional>

namespace quor {

// A slow motion that never ends: the value eases from `from` to `to` and back, `durationMs`
// each way, for as long as the widget is mapped, and starts again from `from` each time it
// maps. Unlike a frame-driven loop it wakes only when the value has moved by `step()` since
// it last reported, so a drift that moves a drawing by a pixel now and then costs a few
// wake-ups a second rather than one per frame.
class MotionDrift : public sigc::trackable {
 public:
  MotionDrift(Gtk::Widget& widget, int durationMs, AdwEasing easing, double from, double to,
              std::function<double()> step, std::function<void(double)> onValue);
  ~MotionDrift();
  MotionDrift(const MotionDrift&) = delete;
  MotionDrift& operator=(const MotionDrift&) = delete;

  bool playing() const { return wake_.connected(); }
  // The value `seconds` after the start.
  double valueAt(double seconds) const;

 private:
  void start();
  void stop();
  void report();
  double secondsRunning() const;

  double duration_;
  AdwEasing easing_;
  double from_;
  double to_;
  std::function<double()> step_;
  std::function<void(double)> onValue_;
  gint64 startedUs_ = 0;
  double reported_;
  sigc::connection wake_;
};

}  // namespace quor
