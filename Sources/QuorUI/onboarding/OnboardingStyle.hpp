#pragma once

namespace quor {

// The style rules of the walkthrough and the sheets, written against the theme's named colours
// and installed once per display.
namespace OnboardingStyle {

void install();

}  // namespace OnboardingStyle
}  // namespace quor
