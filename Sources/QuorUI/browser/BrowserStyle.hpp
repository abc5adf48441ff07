#pragma once

namespace quor {

// The browser's own style rules (log view, status rows, chips, outline rows, cards' inner
// parts), written against the theme's named colours; installed once per display.
namespace BrowserStyle {

void install();

}  // namespace BrowserStyle
}  // namespace quor
