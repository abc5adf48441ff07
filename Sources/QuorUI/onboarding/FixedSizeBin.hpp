#pragma once
#include "QuorUI/design/MotionBin.hpp"

namespace quor {

// Holds its child at one width, and at one height or the height the child needs at that
// width, whatever else the child would like: the walkthrough's card keeps its 880 × 540 and the
// sheets their width, and their texts wrap or shorten inside instead of widening them.
class FixedSizeBin : public MotionBin {
 public:
  static constexpr int naturalHeight = -1;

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
