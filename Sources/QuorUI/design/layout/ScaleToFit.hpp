#pragma once
#include <gtkmm/widget.h>

namespace quor {

// Shows one child (a one-line label, say) whole where it can: given less width than it wants,
// the child is drawn smaller, down to `minimumScale` of its size, and only below that does it
// get less room than it wants (a label then ellipsizes). Owns the child (a managed widget).
class ScaleToFit : public Gtk::Widget {
 public:
  ScaleToFit(Gtk::Widget& child, double minimumScale);
  ~ScaleToFit() override;

  // The scale a child `natural` wide is drawn at in `width`.
  static double scaleFor(int width, int natural, double minimumScale);
  double scale() const { return scale_; }

 protected:
  Gtk::SizeRequestMode get_request_mode_vfunc() const override;
  void measure_vfunc(Gtk::Orientation orientation, int forSize, int& minimum, int& natural, int& minimumBaseline,
                     int& naturalBaseline) const override;
  void size_allocate_vfunc(int width, int height, int baseline) override;

 private:
  int naturalWidth() const;
  void releaseChild();

  Gtk::Widget& child_;
  double minimumScale_;
  double scale_ = 1;
};

}  // namespace quor
