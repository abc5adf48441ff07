#pragma once
#include <optional>
#include <string>

#include "QuorUI/app/AppPage.hpp"

namespace quor {

// One breadcrumb of a page header: its label and the page a click opens (none for the current
// page's own crumb).
struct Crumb {
  std::string title;
  std::optional<AppPage> page;

  bool operator==(const Crumb&) const = default;
};

}  // namespace quor
