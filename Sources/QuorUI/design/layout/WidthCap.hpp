#pragma once
#include <gtkmm/widget.h>

namespace quor {

// Holds one child no wider than `maximum` against its leading edge, or in the middle
// (`Place::centre`): given more room the child takes exactly `maximum` and the rest stays empty;
// given less it takes what there is. Owns the child (a managed widget): it goes with the cap.
class WidthCap : public Gtk::Widget {
 public:
  enum class Place { leading, centre };

  WidthCap(Gtk::Widget& child, int maximum, Place place = Place::leading);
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
  Place place_;
};

}  // namespace quor
