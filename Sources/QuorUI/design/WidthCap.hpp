#pragma once
#include <gtkmm/widget.h>

namespace quor {

// Holds one child at most `maximum` wide, at its start edge: a page's rows stay readable, and
// a link stays near its label, however wide the window grows.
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
  void releaseChild();

  Gtk::Widget& child_;
  int maximum_;
};

}  // namespace quor
