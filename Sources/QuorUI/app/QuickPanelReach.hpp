#pragma once

namespace quor {

// How the quick panel can be reached from outside Brantic's window in this session, which the
// settings, the walkthrough and the quit question say as it is: a global key (grabbed on X11,
// kept by the desktop through its portal on Wayland, or none at all) and a tray icon (only
// where a tray host shows it). The command `quickPanelCommand` reaches it everywhere.
struct QuickPanelReach {
  enum class Key { grabbed, portal, none };

  Key key = Key::none;
  bool tray = false;

  bool hasKey() const { return key != Key::none; }
  bool operator==(const QuickPanelReach&) const = default;
};

// What opens the quick panel of the running Brantic (starting it first), from a terminal or a
// key the user gives it in the desktop's keyboard settings; its option without the dashes.
inline constexpr const char* quickPanelCommand = "brantic --quick-panel";
inline constexpr const char* quickPanelOption = "quick-panel";

}  // namespace quor
