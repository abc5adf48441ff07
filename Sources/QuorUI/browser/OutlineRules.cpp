/*
 * Stateless rules that turn scanned folders, projects and git state into what an outline row shows
 * and opens; a folder entry and its project are matched by the root path's text.
 */
#include "QuorUI/browser/OutlineRules.hpp"

#include "QuorUI/browser/BrowserText.hpp"

namespace quor::OutlineRules {

AppPage defaultOpenPage(const FolderEntry& entry, const std::optional<Project>& project) {
  return project ? AppPage::project(project->id) : AppPage::folder(entry.id);
}

AppPage clickedPage(AppPage page, const std::optional<ProjectNode>& node) {
  // A project page passes through unchanged, even where the scanned node is a collection.
  if (page.kind == AppPage::Kind::folder && node && node->kind == ProjectNode::Kind::collection)
    return AppPage::collection(node->id);
  return page;
}

std::optional<Project> project(const std::vector<Project>& projects, const std::string& entryID) {
  for (const Project& candidate : projects)
    if (candidate.root.string() == entryID) return candidate;
  return std::nullopt;
}

int indent(int depth) { return 6 + 22 * depth; }

std::optional<std::string> gitBadge(const std::map<std::string, GitBadge>& badges, const std::string& id) {
  const auto found = badges.find(id);
  // The missing entry is tested first, since `found` can't be dereferenced at the end.
  if (found == badges.end() || !found->second.wasRead() || found->second.isClean()) return std::nullopt;
  return BrowserText::gitChanges(found->second);
}

std::vector<FolderEntry> filteredEntries(const std::vector<Project>& searched,
                                         const std::function<bool(const Project&)>& passesFilters) {
  std::vector<FolderEntry> entries;
  // The root's text becomes the entry's id, so `project` can find the same project again; the
  // search's order is kept.
  for (const Project& project : searched)
    if (passesFilters(project)) entries.push_back({project.root.string(), project.name, project.root, true, false});
  return entries;
}

}  // namespace quor::OutlineRules
