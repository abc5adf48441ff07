#pragma once
#include <optional>
#include <string>
#include <vector>

#include "QuorCore/projects/Project.hpp"

namespace quor {

// Which project the task composer adds to, and what its project menu reads. A fixed project
// always wins. Without a pick the first project is taken. A picked project that has left the
// list is not silently replaced by another: the menu asks for a choice and nothing is added.
struct ComposerTarget {
  static constexpr const char* noProjects = "Project";
  static constexpr const char* choose = "Choose a project";

  std::optional<Project> project;
  std::string menuLabel;

  static ComposerTarget of(const std::optional<Project>& fixedProject, const std::optional<std::string>& pickedID,
                           const std::vector<Project>& projects);

  bool operator==(const ComposerTarget&) const = default;
};

}  // namespace quor
