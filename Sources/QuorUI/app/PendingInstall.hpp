#pragma once
#include <optional>
#include <set>
#include <string>

#include "QuorCore/projects/Project.hpp"

namespace quor {

// A run request waiting for the user to confirm the first install of its dependencies.
struct PendingInstall {
  Project project;
  std::set<ServiceKind> kinds;
  std::optional<std::string> flutterDevice;

  bool operator==(const PendingInstall&) const = default;
};

}  // namespace quor
