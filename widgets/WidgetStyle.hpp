#pragma once

namespace quor {

// The widgets' style rules. Theme colours are named (@quor_fg, @quor_accent_soft ...) and come
// from the ember theme's own sheet; the warm gradient and the white texts on it are fixed, the
// same in light and dark.
namespace WidgetStyle {

// Adds the rules to the default display once.
void install();

}  // namespace WidgetStyle
}  // namespace quor
