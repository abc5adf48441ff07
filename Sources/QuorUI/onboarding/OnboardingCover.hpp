#pragma once
#include <gtkmm/overlay.h>
#include <gtkmm/revealer.h>

#include "QuorUI/app/AppModel.hpp"
#include "QuorUI/design/WeakWidget.hpp"
#include "QuorUI/onboarding/OnboardingView.hpp"

namespace quor {

// Lays the first-run walkthrough over the window's content (and under its dialogs) while
// onboarding is not completed, fading it in and out over 0.3 s. Each showing gets a new
// walkthrough model, made when the flag turns false and kept while it stays so; a change of
// theme meanwhile keeps it. Nothing under the walkthrough can be clicked or reached with Tab,
// and assistive technologies do not see it (`Covered`). As it goes, the keyboard focus goes
// back to the control that opened it ("Show welcome again"), else to the content's first control.
class OnboardingCover : public Gtk::Overlay {
 public:
  static constexpr unsigned fadeMs = 300;

  OnboardingCover(AppModel& model, Gtk::Widget& content);

  // The walkthrough on screen or fading in; none while it is gone or leaving.
  OnboardingView* walkthrough() { return covering_ ? view_ : nullptr; }

 private:
  void sync();
  void dropLeaving();
  void giveFocusBack();

  AppModel& model_;
  Gtk::Widget& content_;
  Gtk::Revealer revealer_;
  OnboardingView* view_ = nullptr;
  // What had the focus as the walkthrough came; none when the window opened on it.
  WeakWidget opener_;
  bool covering_ = false;
};

}  // namespace quor
