#pragma once
#include <gtkmm/widget.h>

#include "QuorUI/design/Motion.hpp"

namespace quor {

// A child that opens sideways from nothing to its full width while it fades in, and closes
// the same way, on a spring: the row around it makes room as it grows.
class RevealBin : public Gtk::Widget {
 public:
  RevealBin(Gtk::Widget& child, Motion::Spring spring, bool revealed);
  ~RevealBin() override;

  void setRevealed(bool revealed);
  bool revealed() const { return revealed_; }
  // 0 closed, 1 fully open.
  double amount() const { return openness_.value(); }

 protected:
  Gtk::SizeRequestMode get_request_mode_vfunc() const override;
  void measure_vfunc(Gtk::Orientation orientation, int forSize, int& minimum, int& natural, int& minimumBaseline,
                     int& naturalBaseline) const override;
  void size_allocate_vfunc(int width, int height, int baseline) override;

 private:
  void show(double amount);

  Gtk::Widget& child_;
  bool revealed_;
  SpringValue openness_;
};

}  // namespace quor
