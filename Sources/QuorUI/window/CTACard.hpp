#pragma once
#include <string>

#include "QuorUI/app/CTAID.hpp"
#include "QuorUI/illustrations/IllustrationKind.hpp"

namespace quor {

// What one call-to-action card of the home page says; which cards show is the model's rule.
struct CTACard {
  CTAID id;
  std::string headline;
  std::string body;
  std::string button;
  IllustrationKind illustration;
  // What a screen reader hears once the button has done its work and the card has gone with it
  // ("Starting shop…"); empty where the button shows what it did (a sheet, a page).
  std::string done;

  // The card's texts for the facts at hand (the unsaved-changes count, the last run's name).
  static CTACard of(CTAID id, const CTAContext& context);
  // What a screen reader calls the button: its text where that says what it acts on ("Run
  // shop", "Add project"), else its text with the card's headline ("Turn on: Start with your
  // desktop"), as the dismiss button names the card it dismisses.
  std::string buttonName() const;

  bool operator==(const CTACard&) const = default;
};

}  // namespace quor
