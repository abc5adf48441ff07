#pragma once
#include <gtkmm/widget.h>

#include "QuorUI/design/Motion.hpp"
#include "QuorUI/design/ThemeFollower.hpp"

namespace quor {

// The walkthrough's row of page marks: a 7 × 7 capsule per page in the line colour, the
// current one stretched to 22 wide in the accent. A change of page springs the stretch and the
// colour over to the new mark.
class StepIndicator : public Gtk::Widget {
 public:
  static constexpr double markSide = 7;
  static constexpr double currentWidth = 22;
  static constexpr double spacing = 7;

  explicit StepIndicator(int count);
  void setCurrent(int index);
  int current() const { return current_; }
  // How wide mark `index` is drawn now.
  double markWidth(int index) const;

 protected:
  void measure_vfunc(Gtk::Orientation orientation, int forSize, int& minimum, int& natural,
                     int& minimumBaseline, int& naturalBaseline) const override;
  void snapshot_vfunc(const Glib::RefPtr<Gtk::Snapshot>& snapshot) override;

 private:
  // How much of the current mark's look mark `index` has, 0 to 1.
  double emphasis(int index) const;

  int count_;
  int current_ = 0;
  Theme theme_ = Theme::standard();
  SpringValue position_;
  ThemeFollower follower_;
};

}  // namespace quor
