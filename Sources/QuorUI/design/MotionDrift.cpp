#include "QuorUI/design/MotionDrift.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

namespace quor {
namespace {

// How finely the next visible step is looked for, and how long the wait may be at most.
constexpr double lookAheadSeconds = 1.0 / 60;
constexpr int longestWaitMs = 1000;

}  // namespace

MotionDrift::MotionDrift(Gtk::Widget& widget, int durationMs, AdwEasing easing, double from, double to,
                         std::function<double()> step, std::function<void(double)> onValue)
    : duration_(durationMs / 1000.0),
      easing_(easing),
      from_(from),
      to_(to),
      step_(std::move(step)),
      onValue_(std::move(onValue)),
      reported_(from) {
  widget.signal_map().connect(sigc::mem_fun(*this, &MotionDrift::start));
  widget.signal_unmap().connect(sigc::mem_fun(*this, &MotionDrift::stop));
  onValue_(from_);
  if (widget.get_mapped()) start();
}

MotionDrift::~MotionDrift() { stop(); }

double MotionDrift::valueAt(double seconds) const {
  // There and back: the way back runs the same easing in reverse.
  const double phase = std::fmod(std::max(seconds, 0.0), 2 * duration_) / duration_;
  const double progress = phase <= 1 ? phase : 2 - phase;
  return from_ + (to_ - from_) * adw_easing_ease(easing_, progress);
}

double MotionDrift::secondsRunning() const { return (g_get_monotonic_time() - startedUs_) / 1e6; }

void MotionDrift::start() {
  stop();
  startedUs_ = g_get_monotonic_time();
  reported_ = from_;
  onValue_(from_);
  report();
}

void MotionDrift::stop() { wake_.disconnect(); }

void MotionDrift::report() {
  const double now = secondsRunning();
  const double value = valueAt(now);
  if (value != reported_) {
    reported_ = value;
    onValue_(value);
  }
  // Sleeps until the value will have moved by a step.
  const double step = std::max(step_(), 1e-6);
  double wait = lookAheadSeconds;
  while (wait * 1000 < longestWaitMs && std::abs(valueAt(now + wait) - reported_) < step) wait += lookAheadSeconds;
  wake_ = Glib::signal_timeout().connect(
      [this] {
        report();
        return false;
      },
      static_cast<unsigned>(std::lround(wait * 1000)));
}

}  // namespace quor
