#pragma once
#include "QuorUI/window/PageTransition.hpp"

namespace quor {

// The walkthrough's change of page, on its one spring (0.45 s, damping 0.82): a page slides in
// from the trailing edge while the old one slides out towards the leading edge, both fading;
// or, for the illustration, the new drawing grows from 0.92 while the old one shrinks away.
class StepTransition : public PageTransition {
 public:
  enum class Style { slide, scale };
  static constexpr Motion::Spring spring{0.45, 0.82};

  explicit StepTransition(Style style);

 protected:
  void snapshotPage(Gtk::Widget& page, double shown, bool leaving,
                    const Glib::RefPtr<Gtk::Snapshot>& snapshot) override;

 private:
  Style style_;
};

}  // namespace quor
