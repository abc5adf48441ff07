#pragma once
#include <optional>
#include <string>
#include <vector>

namespace quor {

// What the desktop session lets the settings page do, asked where the page needs it. X11 lets
// an application grab a global key and leave the taskbar; Wayland offers neither, and the page
// says so beside those switches instead of pretending.
namespace DesktopAbilities {

// The default display is an X11 one (false without a display).
bool isX11();

// The desktop's own settings program opened on its notifications page, as a command line, when
// one of the known programs is on the search path: GNOME's, KDE's or Xfce's.
std::optional<std::vector<std::string>> notificationSettingsCommand();

// Starts the command without a shell; false when it could not be started.
bool launch(const std::vector<std::string>& command);

}  // namespace DesktopAbilities
}  // namespace quor
