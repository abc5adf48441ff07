#pragma once
#include "QuorUI/design/MotionBin.hpp"

namespace quor {

// Holds its child at one width, and at one height or the height the child needs at that
// width, whatever else the child would like: the sheets keep their width, and their texts wrap
// or shorten inside instead of widening them. With the desktop's text larger than usual the
// width grows with it where the window has the room, so a line holds as much as at the usual
// size (a field's placeholder stays whole); it never shrinks below the design's width.
class FixedSizeBin : public MotionBin {
 public:
  static constexpr int naturalHeight = -1;

  FixedSizeBin(int width, int height);

 protected:
  Gtk::SizeRequestMode get_request_mode_vfunc() const override;
  void measure_vfunc(Gtk::Orientation orientation, int forSize, int& minimum, int& natural,
                     int& minimumBaseline, int& naturalBaseline) const override;

 private:
  int grownWidth() const;

  int width_;
  int height_;
};

}  // namespace quor
