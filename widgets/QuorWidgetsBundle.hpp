#pragma once
#include <array>
#include <string_view>
#include <utility>
#include <vector>

#include "QuorKit/RawValue.hpp"

namespace quor {

// The three widgets; the raw value is the kind under which a desktop keeps a placed widget
// (here: the `--kind` argument and the name of each widget's desktop entry).
enum class WidgetKind { runningServices, quickLaunch, tasks };

// The widget sizes; the raw value is the `--family` argument.
enum class WidgetFamily { systemSmall, systemMedium, systemLarge };

template <>
struct RawValues<WidgetKind> {
  static constexpr std::array<std::pair<WidgetKind, std::string_view>, 3> table{{
      {WidgetKind::runningServices, "RunningServices"},
      {WidgetKind::quickLaunch, "QuickLaunch"},
      {WidgetKind::tasks, "Tasks"},
  }};
};

template <>
struct RawValues<WidgetFamily> {
  static constexpr std::array<std::pair<WidgetFamily, std::string_view>, 3> table{{
      {WidgetFamily::systemSmall, "small"},
      {WidgetFamily::systemMedium, "medium"},
      {WidgetFamily::systemLarge, "large"},
  }};
};

// What a widget's content sits on, edge to edge.
enum class WidgetBackground { brandGradient, soft };

struct WidgetSize {
  int width;
  int height;
};

// One widget as the desktop offers it.
struct WidgetConfiguration {
  WidgetKind kind;
  std::string_view displayName;
  std::string_view description;
  std::vector<WidgetFamily> families;
  WidgetBackground background;

  bool supports(WidgetFamily family) const;
};

// The widgets of the program, in the order a desktop lists them: Running Services, Quick
// Launch, Tasks.
namespace QuorWidgetsBundle {

const std::vector<WidgetConfiguration>& widgets();
const WidgetConfiguration& configuration(WidgetKind kind);

// The outer size of a widget of that family, in logical pixels.
WidgetSize size(WidgetFamily family);

}  // namespace QuorWidgetsBundle
}  // namespace quor
