#pragma once
#include <gtkmm/box.h>
#include <gtkmm/button.h>
#include <gtkmm/overlay.h>

#include <memory>
#include <optional>

#include "QuorUI/design/Pill.hpp"
#include "QuorUI/illustrations/IllustrationView.hpp"
#include "QuorUI/onboarding/FixedSizeBin.hpp"
#include "QuorUI/onboarding/OnboardingBackdrop.hpp"
#include "QuorUI/onboarding/OnboardingModel.hpp"
#include "QuorUI/onboarding/StepIndicator.hpp"
#include "QuorUI/onboarding/StepTransition.hpp"

namespace quor {

// The whole window while the first-run walkthrough runs: on the backdrop with its glows, a
// card of 880 × 540 with the page's illustration and the page marks on the left, the page and
// its footer (Back, Skip setup, Continue or Finish) on the right. A change of page springs the
// page, the illustration and the marks together. When it first comes on screen it loads the
// stored name and git identity into the model. A series of clicks (a double click) belongs to
// the step it began on: the buttons of the next step, drawn where the last ones were, take none
// of it. Escape presses Skip setup, as a dialog's Escape cancels it.
class OnboardingView : public Gtk::Overlay {
 public:
  static constexpr int cardWidth = 880;
  static constexpr int cardHeight = 540;
  static constexpr int panelWidth = 300;

  OnboardingView(std::shared_ptr<OnboardingModel> model);

  OnboardingModel& model() { return *model_; }
  Gtk::Widget* page() { return pages_.current(); }
  StepIndicator& indicator() { return indicator_; }
  Gtk::Widget& card() { return card_; }
  Gtk::Button& backButton() { return back_; }
  Gtk::Button& skipButton() { return skip_; }
  Pill& primaryPill() { return primary_; }

 private:
  void showStep();
  void syncFooter();
  void pressPrimary();
  Gtk::Widget& focusTarget();
  void applyTheme(const Theme& theme);
  void keepClicksOnTheirStep();

  std::shared_ptr<OnboardingModel> model_;
  OnboardingBackdrop backdrop_;
  FixedSizeBin cardFrame_{cardWidth, cardHeight};
  Gtk::Box card_{Gtk::Orientation::HORIZONTAL};
  Gtk::Box panel_{Gtk::Orientation::VERTICAL};
  StepTransition illustrations_{StepTransition::Style::scale};
  IllustrationView* drawing_ = nullptr;
  StepIndicator indicator_;
  Gtk::Box column_{Gtk::Orientation::VERTICAL, 18};
  StepTransition pages_{StepTransition::Style::slide};
  Gtk::Box footer_{Gtk::Orientation::HORIZONTAL, 12};
  Gtk::Button back_{"Back"};
  Gtk::Button skip_{"Skip setup"};
  Pill primary_;
  ThemeFollower theme_;
  // The step on which the pointer's current series of clicks began, and when its last press came.
  OnboardingStep clicksBegan_ = OnboardingStep::welcome;
  std::optional<guint32> lastPress_;
};

}  // namespace quor
