#include "QuorUI/design/MotionDrift.hpp"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "QuorUI/design/Motion.hpp"

namespace quor {
namespace {

// How finely the next visible step is looked for, and how long the wait may be at most.
constexpr double lookAheadSeconds = 1.0 / 60;
constexpr int longestWaitMs = 1000;
// Out of sight nothing is drawn; how often it looks whether it has come into view.
constexpr int outOfSightWaitMs = 500;
// A drift that has gone this share of its step joins the frame another one asks for, so
// motions shown together share their frames.
constexpr double rideAlongShare = 0.5;

// The drifts that are playing (main thread only).
std::vector<MotionDrift*>& playingDrifts() {
  static std::vector<MotionDrift*> drifts;
  return drifts;
}

}  // namespace

MotionDrift::MotionDrift(Gtk::Widget& widget, int durationMs, AdwEasing easing, double from, double to,
                         std::function<double()> step, std::function<void(double)> onValue, Cycle cycle)
    : widget_(widget),
      duration_(durationMs / 1000.0),
      easing_(easing),
      from_(from),
      to_(to),
      cycle_(cycle),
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
  const double elapsed = std::max(seconds, 0.0);
  double progress = std::fmod(elapsed, duration_) / duration_;
  if (cycle_ == Cycle::thereAndBack) {
    // The way back runs the same easing in reverse.
    const double phase = std::fmod(elapsed, 2 * duration_) / duration_;
    progress = phase <= 1 ? phase : 2 - phase;
  }
  return from_ + (to_ - from_) * adw_easing_ease(easing_, progress);
}

double MotionDrift::secondsRunning() const { return (g_get_monotonic_time() - startedUs_) / 1e6; }

void MotionDrift::start() {
  // A repeating drift keeps the beat of the monotonic clock.
  startedUs_ = cycle_ == Cycle::repeating ? 0 : g_get_monotonic_time();
  reported_ = from_;
  onValue_(from_);
  if (std::find(playingDrifts().begin(), playingDrifts().end(), this) == playingDrifts().end())
    playingDrifts().push_back(this);
  // Its first look comes after the layout that follows a map has placed the widget.
  wakeAfter(static_cast<int>(std::lround(lookAheadSeconds * 1000)));
}

void MotionDrift::stop() {
  wake_.disconnect();
  std::erase(playingDrifts(), this);
}

void MotionDrift::wakeAfter(int milliseconds) {
  wake_.disconnect();
  wake_ = Glib::signal_timeout().connect(
      [this] {
        report();
        return false;
      },
      static_cast<unsigned>(milliseconds));
}

void MotionDrift::report() {
  if (!Motion::isOnScreen(widget_)) {
    wakeAfter(outOfSightWaitMs);
    return;
  }
  const double now = secondsRunning();
  if (moveTo(valueAt(now))) takeOthersAlong();
  wakeForNextStep(now);
}

bool MotionDrift::moveTo(double value) {
  if (value == reported_) return false;
  reported_ = value;
  onValue_(value);
  return true;
}

void MotionDrift::wakeForNextStep(double now) {
  const double step = std::max(step_(), 1e-6);
  double wait = lookAheadSeconds;
  while (wait * 1000 < longestWaitMs && std::abs(valueAt(now + wait) - reported_) < step) wait += lookAheadSeconds;
  wakeAfter(static_cast<int>(std::lround(wait * 1000)));
}

void MotionDrift::takeOthersAlong() {
  auto* root = widget_.get_root();
  const auto others = playingDrifts();
  for (auto* other : others) {
    if (other == this || other->widget_.get_root() != root) continue;
    const double now = other->secondsRunning();
    const double value = other->valueAt(now);
    if (std::abs(value - other->reported_) < rideAlongShare * other->step_() || !Motion::isOnScreen(other->widget_))
      continue;
    other->moveTo(value);
    other->wakeForNextStep(now);
  }
}

}  // namespace quor
