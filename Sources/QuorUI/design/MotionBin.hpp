#pragma once
#include <gtkmm/widget.h>

#include <memory>

#include "QuorUI/design/Motion.hpp"

namespace quor {

// A single-child container that moves, scales and rotates its child about its centre without
// changing the layout, and draws the soft shadow of a lifted card under it. The motions of the
// interface (hover lift, entrance, press, float) drive it. Hit-testing follows the hover and
// entrance through the child's allocation; a press and the never-ending float of a drawing are
// applied only where the child is drawn, so they cost no layout.
class MotionBin : public Gtk::Widget {
 public:
  MotionBin();
  explicit MotionBin(Gtk::Widget& child);
  ~MotionBin() override;

  void setChild(Gtk::Widget& child);
  Gtk::Widget* child() { return get_first_child(); }

  // Cards and tiles lift slightly under the pointer; `cornerRadius` shapes the shadow.
  void hoverLift(double cornerRadius);
  // Fades and rises into place each time it maps, after a delay set by its position.
  void appearAnimation(int index);
  // Presses in to 0.95 while `button` is held down.
  void pressable(Gtk::Widget& button);

  // The parts of the current transform, for the animations above and their tests.
  double scale() const;
  double offsetY() const;
  void setFloat(double offsetY, double rotationDegrees);
  // How far, in pixels, a float by these amounts moves the furthest point of the child.
  double floatTravel(double offsetY, double rotationDegrees) const;
  // A scale of its own on top of the others (a dialog's entrance).
  void setPressScale(double scale);
  double hoverAmount() const { return hover_; }
  double appearAmount() const { return appear_; }

 protected:
  Gtk::SizeRequestMode get_request_mode_vfunc() const override;
  void measure_vfunc(Gtk::Orientation orientation, int forSize, int& minimum, int& natural,
                     int& minimumBaseline, int& naturalBaseline) const override;
  void size_allocate_vfunc(int width, int height, int baseline) override;
  void snapshot_vfunc(const Glib::RefPtr<Gtk::Snapshot>& snapshot) override;

 private:
  void releaseChild();
  double layoutOffsetY() const;
  double layoutScale() const;
  void snapshotLifted(Gtk::Widget& child, const Glib::RefPtr<Gtk::Snapshot>& snapshot);
  void onAppearMap();
  void onAppearUnmap();
  void setHover(double amount);
  void setAppear(double amount);
  void changed();

  double hover_ = 0;
  double appear_ = 1;
  double press_ = 1;
  double floatY_ = 0;
  double rotation_ = 0;
  double shadowRadius_ = 22;
  int appearIndex_ = 0;
  sigc::connection appearDelay_;
  std::unique_ptr<SpringValue> hoverSpring_;
  std::unique_ptr<SpringValue> appearSpring_;
  std::unique_ptr<SpringValue> pressSpring_;
};

}  // namespace quor
