#pragma once
#include <gdkmm/rgba.h>
#include <gtkmm/widget.h>

#include "QuorUI/design/MotionDrift.hpp"

namespace quor {

// A dot in a service's state colour with a halo that keeps growing out of it and fading; the
// halo draws outside the dot's own size and never moves its neighbours. It is redrawn only when
// the halo's edge has moved by a visible step, and every dot pulses on the same beat, so a
// window of running services wakes a few times a second, not every frame.
class PulsingDot : public Gtk::Widget {
 public:
  PulsingDot(const Gdk::RGBA& color, double size);
  void setColor(const Gdk::RGBA& color);
  bool pulsing() const { return pulse_.playing(); }

 protected:
  void measure_vfunc(Gtk::Orientation orientation, int forSize, int& minimum, int& natural,
                     int& minimumBaseline, int& naturalBaseline) const override;
  void snapshot_vfunc(const Glib::RefPtr<Gtk::Snapshot>& snapshot) override;

 private:
  // In pixels: how far the halo's edge travels over one pulse.
  double haloGrowth() const;

  Gdk::RGBA color_;
  double size_;
  double phase_ = 0;
  MotionDrift pulse_;
};

}  // namespace quor
