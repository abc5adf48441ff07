#pragma once

namespace quor {

// The style rules of the settings page and its sections (theme colours by name only).
namespace SettingsStyle {

// Installs them (and the browser's, whose segmented control the page uses) once.
void install();

}  // namespace SettingsStyle
}  // namespace quor
