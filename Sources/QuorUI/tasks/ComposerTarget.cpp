/*
 * Settles the composer's project by trying the fixed project, the picked id and the front of the
 * list in turn, and returns a copy rather than a reference into the list.
 */
#include "QuorUI/tasks/ComposerTarget.hpp"

#include <algorithm>

#include "QuorKit/TextCut.hpp"

namespace quor {

ComposerTarget ComposerTarget::of(const std::optional<Project>& fixedProject,
                                  const std::optional<std::string>& pickedID, const std::vector<Project>& projects) {
  if (fixedProject) return {fixedProject, oneLine(fixedProject->name)};
  if (pickedID) {
    const auto found = std::ranges::find(projects, *pickedID, &Project::id);
    // This also holds for an empty list: a stale pick reads `choose`, not `noProjects`.
    if (found == projects.end()) return {std::nullopt, choose};
    return {*found, oneLine(found->name)};
  }
  if (projects.empty()) return {std::nullopt, noProjects};
  return {projects.front(), oneLine(projects.front().name)};
}

}  // namespace quor
