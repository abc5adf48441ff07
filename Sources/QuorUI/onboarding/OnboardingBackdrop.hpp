#pragma once
#include <gtkmm/widget.h>

#include "QuorUI/design/ThemeFollower.hpp"

namespace quor {

// Behind the walkthrough's card: the canvas colour and two soft accent glows, one up and left
// of the centre, one down and right, stronger in a dark theme. The glows are radial gradients
// that look like blurred discs, so nothing is blurred while drawing.
class OnboardingBackdrop : public Gtk::Widget {
 public:
  struct Glow {
    double dx;        // offset of its centre from the middle of the window
    double dy;
    double diameter;  // of the disc before its blur
    double blur;
    double opacity;   // of the accent at its centre
  };
  static Glow firstGlow(bool dark);
  static Glow secondGlow(bool dark);

  OnboardingBackdrop();

 protected:
  void snapshot_vfunc(const Glib::RefPtr<Gtk::Snapshot>& snapshot) override;

 private:
  void appendGlow(const Glib::RefPtr<Gtk::Snapshot>& snapshot, const Glow& glow);

  Theme theme_ = Theme::standard();
  ThemeFollower follower_;
};

}  // namespace quor
