#pragma once
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace quor {

// What the application model asks of the desktop and its windows. The model itself holds no
// widget: these functions are handed in, so tests and the probe run it without a display and
// see what it asked for. `system()` gives the real ones, which work on the running
// `Gtk::Application` and do nothing without one.
struct DesktopActions {
  // Whether any window of the application is active.
  std::function<bool()> appIsActive;
  // Brings an existing main window forward (a minimised one first, else a visible one);
  // false when there is none.
  std::function<bool()> raiseExistingWindow;
  // Shows or hides the windows' taskbar entries (X11 only; nothing elsewhere).
  std::function<void(bool shown)> showInTaskbar;
  // Puts a text on the clipboard.
  std::function<void(const std::string& text)> copyText;
  // Opens a folder with the application of a desktop entry.
  std::function<void(const std::filesystem::path& folder, const std::filesystem::path& application)> openWith;
  // Opens an address with the desktop's default application; why it could not, or none.
  std::function<std::optional<std::string>(const std::string& uri)> openURI;

  static DesktopActions system();
};

}  // namespace quor
