#pragma once
#include <gtkmm/box.h>
#include <gtkmm/widget.h>

#include <string>

#include "QuorUI/onboarding/OnboardingModel.hpp"

namespace quor {

// The walkthrough's seven pages. Each binds its controls straight to the walkthrough model;
// only the look page writes settings (the appearance and theme, the moment they are picked).
// A page lives while it is shown and lets go of the model when it leaves.
namespace OnboardingPages {

// The page of `step` (a managed widget).
Gtk::Widget* make(OnboardingStep step, OnboardingModel& model);

// A page's heading: the title over its subtitle, which wraps and is never cut. A screen reader
// reads it as a heading named by the title and described by the step's place among the seven
// ("Step 2 of 7") and the subtitle; it takes the focus when its page comes, unless the page has
// a text field to type in.
class StepHeading : public Gtk::Box {
 public:
  StepHeading(const std::string& title, const std::string& subtitle, const std::string& position);
  // The title, the step's place and the subtitle as one text, for whatever has the focus in its
  // place.
  const std::string& words() const { return words_; }

 private:
  std::string words_;
};
StepHeading& heading(const std::string& title, const std::string& subtitle, const std::string& position);
// One line of the welcome list: the symbol in the accent beside the text.
Gtk::Widget& bullet(const std::string& symbol, const std::string& text);

}  // namespace OnboardingPages
}  // namespace quor
