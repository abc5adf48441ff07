#include "QuorUI/design/MotionDrift.hpp"

#include <gtkmm/settings.h>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "QuorUI/design/Motion.hpp"
#include "QuorUI/design/WindowContext.hpp"

namespace quor {
namespace {

constexpr gint64 beatUs = MotionDrift::beatMs * 1000;
constexpr gint64 longestWaitUs = 1'000'000;
// The first look after a map comes once the layout that follows it has placed the widget.
constexpr int firstLookMs = 17;
// Out of sight nothing is drawn; how often, at least, it looks whether it has come into view.
constexpr gint64 outOfSightWaitUs = 500'000;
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
  widget.signal_unmap().connect(sigc::track_object(
      [this] {
        stop();
        animationsSwitch_.disconnect();
      },
      *this));
  onValue_(from_);
  if (widget.get_mapped()) start();
}

MotionDrift::~MotionDrift() {
  stop();
  animationsSwitch_.disconnect();
}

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
  // A repeating drift keeps time with the monotonic clock: pulses shown together are in step.
  startedUs_ = cycle_ == Cycle::repeating ? 0 : g_get_monotonic_time();
  reported_ = from_;
  onValue_(from_);
  if (!animationsSwitch_.connected())
    animationsSwitch_ = Gtk::Settings::get_for_display(widget_.get_display())
                            ->property_gtk_enable_animations()
                            .signal_changed()
                            .connect(sigc::mem_fun(*this, &MotionDrift::animationsSwitched));
  if (!Motion::animationsEnabled(widget_)) return;
  if (std::find(playingDrifts().begin(), playingDrifts().end(), this) == playingDrifts().end())
    playingDrifts().push_back(this);
  wakeAfter(firstLookMs);
}

void MotionDrift::stop() {
  wake_.disconnect();
  restEnds_.disconnect();
  std::erase(playingDrifts(), this);
}

void MotionDrift::animationsSwitched() {
  if (!widget_.get_mapped()) return;
  stop();
  start();
}

void MotionDrift::wakeAfter(int milliseconds) {
  wake_.disconnect();
  wake_ = Glib::signal_timeout().connect(sigc::track_object(
      [this] {
        report();
        return false;
      },
      *this),
      static_cast<unsigned>(milliseconds), Glib::PRIORITY_LOW);
}

void MotionDrift::report() {
  if (auto* context = WindowContext::of(widget_); context && context->attention().resting.get())
    return restUntilTheUserIsBack(context->attention().resting);
  if (!Motion::isOnScreen(widget_)) {
    // On a tick of the beat, where the drifts in sight wake too: each wake of its own would
    // cost the window a turn of its main loop (a card scrolled just out of view, a running dot
    // of a row not shown).
    const gint64 now = g_get_monotonic_time();
    wakeOnTick(((now + outOfSightWaitUs) / beatUs + 1) * beatUs, now);
    return;
  }
  if (moveTo(valueAt(secondsRunning()))) takeOthersAlong();
  wakeForNextStep();
}

void MotionDrift::restUntilTheUserIsBack(Observable<bool>& resting) {
  wake_.disconnect();
  restEnds_.disconnect();
  restEnds_ = resting.signalChanged().connect(sigc::track_object(
      [this] {
        restEnds_.disconnect();
        report();
      },
      *this));
}

bool MotionDrift::moveTo(double value) {
  if (value == reported_) return false;
  reported_ = value;
  onValue_(value);
  return true;
}

void MotionDrift::wakeForNextStep() {
  const double step = std::max(step_(), 1e-6);
  const gint64 now = g_get_monotonic_time();
  gint64 tick = (now / beatUs + 1) * beatUs;
  while (tick - now < longestWaitUs && std::abs(valueAt((tick - startedUs_) / 1e6) - reported_) < step) tick += beatUs;
  wakeOnTick(tick, now);
}

void MotionDrift::wakeOnTick(gint64 tickUs, gint64 nowUs) {
  // Rounded up, so that the wake comes on or just after its tick, never a frame early.
  wakeAfter(static_cast<int>((tickUs - nowUs + 999) / 1000));
}

void MotionDrift::takeOthersAlong() {
  auto* root = widget_.get_root();
  const auto others = playingDrifts();
  for (auto* other : others) {
    if (other == this || other->widget_.get_root() != root) continue;
    const double value = other->valueAt(other->secondsRunning());
    if (std::abs(value - other->reported_) < rideAlongShare * other->step_() || !Motion::isOnScreen(other->widget_))
      continue;
    other->moveTo(value);
    other->wakeForNextStep();
  }
}

}  // namespace quor
