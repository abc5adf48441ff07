#pragma once
#include <gdkmm/rgba.h>
#include <gtkmm/widget.h>

#include "QuorUI/design/Motion.hpp"

namespace quor {

// A dot in a service's state colour with a halo that keeps growing out of it and fading; the
// halo draws outside the dot's own size and never moves its neighbours.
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
  Gdk::RGBA color_;
  double size_;
  double phase_ = 0;
  LoopingValue pulse_;
};

}  // namespace quor
