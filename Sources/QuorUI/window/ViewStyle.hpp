#pragma once

namespace quor {

// The style rules of the window's views. They name only the theme's colours (@quor_canvas,
// @quor_accent ...), which the theme's own style sheet defines, so one set of rules serves
// every theme and appearance.
namespace ViewStyle {

// Adds the rules to the default display the first time they are asked for; later calls with
// the same text do nothing. Needs GTK initialised with a display.
void install(const char* rules);

}  // namespace ViewStyle
}  // namespace quor
