#pragma once
#include <string>
#include <vector>

#include "QuorUI/app/PinnedMenu.hpp"

namespace quor {

// One line of the tray icon's menu.
struct TrayMenuItem {
  enum class Kind { toggleProject, hint, separator, quickPanel, quit };
  Kind kind;
  std::string label;
  std::string iconName;   // freedesktop icon name, or empty
  std::string projectID;  // for `toggleProject`

  bool operator==(const TrayMenuItem&) const = default;
};

// What the tray menu lists, rebuilt each time it is about to show: Run or Stop for each pinned
// project in pin order (or a hint when nothing is pinned), then the quick panel and Quit.
namespace TrayMenuContent {

inline constexpr std::string_view noPinsHint = "Pin projects in Brantic to list them here";

std::vector<TrayMenuItem> items(const std::vector<PinnedEntry>& pinned);

}  // namespace TrayMenuContent
}  // namespace quor
