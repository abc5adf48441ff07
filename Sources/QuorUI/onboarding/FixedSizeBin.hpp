#pragma once
#include "QuorUI/design/MotionBin.hpp"

namespace quor {

// Holds its child at one size, whatever the child would like: the walkthrough's card keeps
// its 880 × 540, and the texts in it wrap inside it instead of widening it.
class FixedSizeBin : public MotionBin {
 public:
  FixedSizeBin(int width, int height);

 protected:
  Gtk::SizeRequestMode get_request_mode_vfunc() const override;
  void measure_vfunc(Gtk::Orientation orientation, int forSize, int& minimum, int& natural,
                     int& minimumBaseline, int& naturalBaseline) const override;

 private:
  int width_;
  int height_;
};

}  // namespace quor
