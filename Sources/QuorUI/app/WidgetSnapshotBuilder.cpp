/*
 * Turns service states, projects, pins and tasks into the rows of one widget snapshot. `build`
 * first maps project ids to names; the running and pinned rows both look their ids up there, so a
 * service or pin whose project is not in the list gets no row. Task rows come straight from the
 * store and need no such lookup.
 */
#include "QuorUI/app/WidgetSnapshotBuilder.hpp"

#include <string_view>
#include <unordered_set>

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <tuple>

#include "QuorUI/app/TextFold.hpp"

namespace quor::WidgetSnapshotBuilder {
namespace {

using Names = std::map<std::string, std::string>;

// `emplace` keeps an existing entry, so if an id is repeated the first project's name stays.
Names namesByID(const std::vector<Project>& projects) {
  Names names;
  for (const auto& project : projects) names.emplace(project.id, project.name);
  return names;
}

std::vector<WidgetSnapshot::Running> runningRows(const ProcessManager::States& states, const Names& names) {
  // Services of one project and kind read the same but for their folder, which names them.
  std::map<std::pair<std::string, ServiceKind>, int> sameKind;
  // Counted in a pass of its own, because whether a row needs its folder's name also depends on
  // services that come after it.
  for (const auto& [id, state] : states)
    if (state.isActive()) ++sameKind[{id.projectID, id.kind}];
  std::vector<WidgetSnapshot::Running> rows;
  for (const auto& [id, state] : states) {
    auto name = names.find(id.projectID);
    if (!state.isActive() || name == names.end()) continue;
    std::optional<std::string> service;
    // Two active services of one kind in /a/web and /a/api become "web" and "api"; a service alone
    // in its kind leaves the field empty.
    if (sameKind[{id.projectID, id.kind}] > 1) service = std::filesystem::path(id.directory).filename().string();
    rows.push_back({name->second, id.kind, state.port(), std::move(service)});
  }
  // Unicode scalar order of the composed texts is the byte order of their UTF-8.
  auto key = [](const WidgetSnapshot::Running& row) {
    return std::make_tuple(TextFold::nfc(row.projectName), std::string(rawValue(row.kind)));
  };
  // Stable, so rows with the same composed name and kind keep the order they had in `states`.
  std::ranges::stable_sort(rows, [&](const auto& a, const auto& b) { return key(a) < key(b); });
  return rows;
}

std::vector<WidgetSnapshot::PinnedProject> pinnedRows(const std::vector<std::string>& pinnedIDs, const Names& names,
                                                      const ProcessManager::States& states) {
  // One active service of whatever kind is enough to mark its project as running.
  std::set<std::string> running;
  for (const auto& [id, state] : states)
    if (state.isActive()) running.insert(id.projectID);
  std::vector<WidgetSnapshot::PinnedProject> rows;
  for (const auto& id : uniquePins(pinnedIDs))
    if (auto name = names.find(id); name != names.end()) rows.push_back({id, name->second, running.contains(id)});
  return rows;
}

WidgetSnapshot::TaskSummary summary(const ProjectTask& task) { return {task.title, task.projectName, task.isDone()}; }

std::vector<WidgetSnapshot::TaskSummary> taskRowsOf(const TaskStore& store) {
  std::vector<WidgetSnapshot::TaskSummary> rows;
  for (const auto& task : store.recentlyDone(taskRows)) rows.push_back(summary(task));
  std::size_t open = 0;
  for (const auto& task : store.tasks()) {
    // Finished tasks were already taken from `recentlyDone` above. The limit counts open tasks
    // alone, so done rows take no places from them: of eight open tasks the first five are added,
    // in store order.
    if (task.isDone() || open == taskRows) continue;
    rows.push_back(summary(task));
    ++open;
  }
  return rows;
}

}  // namespace

std::vector<std::string> uniquePins(const std::vector<std::string>& pinnedIDs) {
  // The list comes from a file and may be huge: one pass, in order.
  std::unordered_set<std::string_view> seen;
  std::vector<std::string> unique;
  // `seen` holds views into `pinnedIDs`, which does not change here, rather than into `unique`,
  // whose strings may move as it grows. The pins a, b, a give a, b.
  for (const auto& id : pinnedIDs)
    if (seen.insert(id).second) unique.push_back(id);
  return unique;
}

WidgetSnapshot build(const ProcessManager::States& states, const std::vector<Project>& projects,
                     const std::vector<std::string>& pinnedIDs, const TaskStore& tasks) {
  auto names = namesByID(projects);
  WidgetSnapshot snapshot;
  snapshot.running = runningRows(states, names);
  snapshot.pinned = pinnedRows(pinnedIDs, names, states);
  snapshot.tasks = taskRowsOf(tasks);
  // Asked of the store and not counted from the rows, which stop at five open tasks.
  snapshot.openTaskCount = static_cast<std::int64_t>(tasks.openCount());
  return snapshot;
}

}  // namespace quor::WidgetSnapshotBuilder
