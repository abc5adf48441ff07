/*
 * Prepares the tray's project lists: the labelled run or stop lines of the pinned projects, and
 * the name search. Both keep the order of the list they are given.
 */
#include "QuorUI/app/PinnedMenu.hpp"

#include "QuorUI/app/TextFold.hpp"

namespace quor {

std::vector<PinnedEntry> PinnedMenu::entries(const std::vector<Project>& pinned,
                                             const std::function<bool(const Project&)>& isRunning) {
  std::vector<PinnedEntry> list;
  for (const auto& project : pinned) {
    // Asked once per project, so the title and the flag cannot disagree.
    bool running = isRunning(project);
    list.push_back({project.id, (running ? "Stop " : "Run ") + project.name, running});
  }
  return list;
}

std::vector<Project> MenuBarFilter::matching(std::string_view query, const std::vector<Project>& projects) {
  auto trimmed = TextFold::trimmedQuery(query);
  if (trimmed.empty()) return projects;
  // Folded once here rather than again for each project.
  auto folded = TextFold::folded(trimmed);
  std::vector<Project> found;
  for (const auto& project : projects)
    if (TextFold::contains(project.name, folded)) found.push_back(project);
  return found;
}

}  // namespace quor
