#pragma once
#include <functional>

#include "QuorUI/design/Motion.hpp"
#include "QuorUI/design/MotionBin.hpp"

namespace quor {

// A child that comes by growing from nothing about its centre while it fades in, and goes the
// same way back, on a spring. It keeps its place in the layout while it leaves; once gone it
// hides, or hands itself to `gone` to be taken out.
class PresenceBin : public MotionBin {
 public:
  // The smallest scale drawn: a transform of zero would lose the child's hit area altogether.
  static constexpr double vanishingScale = 0.00001;

  PresenceBin(Gtk::Widget& child, Motion::Spring spring, bool present);
  ~PresenceBin() override;

  void setPresent(bool present, std::function<void()> gone = {});
  bool present() const { return present_; }
  // 0 when gone, 1 when fully there.
  double amount() const { return presence_.value(); }

 private:
  void show(double amount);

  bool present_;
  SpringValue presence_;
};

}  // namespace quor
