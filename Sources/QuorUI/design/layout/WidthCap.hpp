#pragma once
#include <gtkmm/widget.h>

namespace quor {

// Holds one child no wider than `maximum` against its leading edge: given more room the child
// takes exactly `maximum` and the rest stays empty; given less it takes what there is. Owns the
// child (a managed widget): it goes with the cap.
class WidthCap : public Gtk::Widget {
 public:
  WidthCap(Gtk::Widget& child, int maximum);
  ~WidthCap() override;

 protected:
  Gtk::SizeRequestMode get_request_mode_vfunc() const override;
  void measure_vfunc(Gtk::Orientation orientation, int forSize, int& minimum, int& natural, int& minimumBaseline,
                     int& naturalBaseline) const override;
  void size_allocate_vfunc(int width, int height, int baseline) override;

 private:
  int childWidth(int width) const;
  void releaseChild();

  Gtk::Widget& child_;
  int maximum_;
};

}  // namespace quor
