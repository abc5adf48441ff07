#pragma once
#include <string>

namespace quor {

// The one-click git operations of the tray.
enum class QuickGitAction { fetch, pull, push };

// How a quick git operation ended, and the text it showed.
struct QuickGitReport {
  bool success = false;
  std::string message;

  bool operator==(const QuickGitReport&) const = default;
};

}  // namespace quor
