#pragma once
#include <set>
#include <string>
#include <vector>

#include "QuorCore/projects/Project.hpp"
#include "QuorCore/tasks/TaskStore.hpp"
#include "QuorCore/widgets/WidgetSnapshot.hpp"
#include "QuorProcess/ProcessManager.hpp"

namespace quor {

// What the widgets are shown, built from the model's state: the active services of scanned
// projects (by name in scalar order after composition, then by kind), the pinned projects that
// still exist in pin order (each once), the five most recently finished and the first five open
// tasks, and the count of all open tasks. Pure.
namespace WidgetSnapshotBuilder {

inline constexpr std::size_t taskRows = 5;

WidgetSnapshot build(const ProcessManager::States& states, const std::vector<Project>& projects,
                     const std::vector<std::string>& pinnedIDs, const TaskStore& tasks);

// The pinned ids in pin order, each once.
std::vector<std::string> uniquePins(const std::vector<std::string>& pinnedIDs);

}  // namespace WidgetSnapshotBuilder
}  // namespace quor
