#pragma once
#include <string>
#include <variant>
#include <vector>

#include "widgets/QuorWidgetsBundle.hpp"

namespace quor {

// The command line of brantic-widgets:
//   --kind RunningServices|QuickLaunch|Tasks [--family small|medium|large] [--preview]
// The family defaults to small; Quick Launch has no large family.
struct WidgetOptions {
  WidgetKind kind = WidgetKind::runningServices;
  WidgetFamily family = WidgetFamily::systemSmall;
  bool isPreview = false;

  bool operator==(const WidgetOptions&) const = default;

  // The options, or the message that says what is wrong (for standard error).
  static std::variant<WidgetOptions, std::string> parse(const std::vector<std::string>& arguments);

  static std::string usage();
};

}  // namespace quor
