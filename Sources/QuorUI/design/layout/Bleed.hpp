#pragma once
#include <gtkmm/widget.h>

namespace quor {

// Holds one child `bleed` wider than itself on each side, over the room beside it: a sideways
// row of cards that lift and cast a shadow under the pointer keeps its cards level with the
// page's edges while its viewport, which clips, leaves that shadow room. The child pads itself
// by `bleed`. It lets go of the child when it goes.
class Bleed : public Gtk::Widget {
 public:
  Bleed(Gtk::Widget& child, int bleed);
  ~Bleed() override;

 protected:
  Gtk::SizeRequestMode get_request_mode_vfunc() const override;
  void measure_vfunc(Gtk::Orientation orientation, int forSize, int& minimum, int& natural, int& minimumBaseline,
                     int& naturalBaseline) const override;
  void size_allocate_vfunc(int width, int height, int baseline) override;

 private:
  void letGo();
  Gtk::Widget& child_;
  int bleed_;
};

}  // namespace quor
