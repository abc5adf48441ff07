/*
 * Decides whether a project has a given type and which filter settings differ from their defaults.
 * The collection mode counts as active but not as narrowing, because it drops no project.
 */
#include "QuorUI/app/ProjectFilterSet.hpp"

#include <algorithm>

namespace quor {

bool matches(KindFilter kind, const Project& project) {
  auto has = [&](ServiceKind wanted) {
    return std::ranges::any_of(project.targets, [&](const ServiceTarget& target) { return target.kind == wanted; });
  };
  switch (kind) {
    case KindFilter::fullStack: return project.isFullStack();
    case KindFilter::frontend: return has(ServiceKind::frontend);
    case KindFilter::backend: return has(ServiceKind::backend);
    case KindFilter::flutter: return has(ServiceKind::flutter);
    case KindFilter::docker: return has(ServiceKind::docker);
    case KindFilter::app: return has(ServiceKind::app);
  }
  // Reached only by a value outside the enum; the switch has no default.
  return false;
}

bool ProjectFilterSet::narrowsProjects() const {
  return !kinds.empty() || !frameworks.empty() || git != GitFilter::any || onlyRunning || onlyPinned;
}

bool ProjectFilterSet::isActive() const { return narrowsProjects() || collections != CollectionMode::show; }

// Counts fields, not choices: with frontend and backend chosen and `onlyPinned` set, the result is
// 2. A field added to the set must be added here and in `narrowsProjects` or `isActive`.
int ProjectFilterSet::activeCount() const {
  return int(!kinds.empty()) + int(!frameworks.empty()) + int(git != GitFilter::any) + int(onlyRunning) +
         int(onlyPinned) + int(collections != CollectionMode::show);
}

}  // namespace quor
