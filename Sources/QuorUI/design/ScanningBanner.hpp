#pragma once
#include <gtkmm/grid.h>
#include <gtkmm/label.h>

#include "QuorUI/design/AnimatedIllustration.hpp"
#include "QuorUI/design/Motion.hpp"
#include "QuorUI/design/ThemeFollower.hpp"

namespace quor {

// An indeterminate progress bar: a soft track with an accent highlight, a third of its width,
// sliding from end to end and back.
class SweepBar : public Gtk::Widget {
 public:
  SweepBar();
  double position() const { return position_; }
  bool sweeping() const { return sweep_.playing(); }

 protected:
  void measure_vfunc(Gtk::Orientation orientation, int forSize, int& minimum, int& natural,
                     int& minimumBaseline, int& naturalBaseline) const override;
  void snapshot_vfunc(const Glib::RefPtr<Gtk::Snapshot>& snapshot) override;

 private:
  double position_ = 0;
  Palette palette_;
  ThemeFollower theme_;
  LoopingValue sweep_;
};

// The card shown while the first scan of the projects folder runs: a drawing beside the texts.
// Grids, not boxes, as in a call-to-action card: a box lays its children out asking each its width
// at a height, which sends the wrapping message searching for it, one text layout per step; a grid
// asks their widths at any height.
class ScanningBanner : public Gtk::Grid {
 public:
  ScanningBanner();
  SweepBar& bar() { return bar_; }

 private:
  AnimatedIllustration illustration_;
  Gtk::Grid column_;
  Gtk::Label title_;
  Gtk::Label message_;
  SweepBar bar_;
};

}  // namespace quor
