#pragma once
#include <array>
#include <string_view>
#include <utility>

#include "QuorKit/RawValue.hpp"

namespace quor {

// The sidebar's five views of the projects; the raw value is the row's title.
enum class ProjectFilter { all, pinned, running, fullStack, flutter };

template <>
struct RawValues<ProjectFilter> {
  static constexpr std::array<std::pair<ProjectFilter, std::string_view>, 5> table{{
      {ProjectFilter::all, "All Projects"},
      {ProjectFilter::pinned, "Pinned"},
      {ProjectFilter::running, "Running"},
      {ProjectFilter::fullStack, "Full-stack"},
      {ProjectFilter::flutter, "Flutter"},
  }};
};

// The symbol beside the title ("square.grid.2x2", "pin", ...).
constexpr std::string_view symbol(ProjectFilter filter) {
  switch (filter) {
    case ProjectFilter::all: return "square.grid.2x2";
    case ProjectFilter::pinned: return "pin";
    case ProjectFilter::running: return "play.circle";
    case ProjectFilter::fullStack: return "rectangle.on.rectangle";
    case ProjectFilter::flutter: return "iphone";
  }
  return {};
}

}  // namespace quor
