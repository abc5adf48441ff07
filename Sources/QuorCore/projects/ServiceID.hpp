#pragma once
#include <compare>
#include <cstddef>
#include <functional>
#include <string>

#include "QuorCore/projects/Project.hpp"

namespace quor {

// The key of one service everywhere in the system: two kinds in one folder, or one kind in two
// folders of a project, are different services. `directory` is the folder's path without a
// trailing slash; all three compare exactly.
struct ServiceID {
  std::string projectID;
  ServiceKind kind = ServiceKind::app;
  std::string directory;

  auto operator<=>(const ServiceID&) const = default;
  bool operator==(const ServiceID&) const = default;
};

}  // namespace quor

template <>
struct std::hash<quor::ServiceID> {
  std::size_t operator()(const quor::ServiceID& id) const noexcept {
    std::size_t seed = std::hash<std::string>{}(id.projectID);
    auto mix = [&seed](std::size_t value) { seed ^= value + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2); };
    mix(static_cast<std::size_t>(id.kind));
    mix(std::hash<std::string>{}(id.directory));
    return seed;
  }
};
