#pragma once
#include <functional>
#include <string>
#include <vector>

#include "QuorCore/projects/Project.hpp"

namespace quor {

// One line of the tray menu's pinned projects.
struct PinnedEntry {
  std::string id;
  std::string title;  // "Stop <name>" while it runs, else "Run <name>"
  bool isRunning = false;

  bool operator==(const PinnedEntry&) const = default;
};

namespace PinnedMenu {
std::vector<PinnedEntry> entries(const std::vector<Project>& pinned, const std::function<bool(const Project&)>& isRunning);
}  // namespace PinnedMenu

// The tray's name search over a project list.
namespace MenuBarFilter {
// The projects whose name holds the trimmed query, ignoring case (not accents); the whole list
// for a blank query.
std::vector<Project> matching(std::string_view query, const std::vector<Project>& projects);
}  // namespace MenuBarFilter

}  // namespace quor
