#pragma once
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "QuorCore/projects/FolderTree.hpp"
#include "QuorCore/projects/Project.hpp"
#include "QuorUI/app/AppPage.hpp"
#include "QuorUI/app/GitBadge.hpp"

namespace quor {

// The folder outline's decisions, without a window.
namespace OutlineRules {

using OpenPage = std::function<AppPage(const FolderEntry&, const std::optional<Project>&)>;

// A project's page for a project row, else the folder's page.
AppPage defaultOpenPage(const FolderEntry& entry, const std::optional<Project>& project);
// What a click on a row opens: the page `openPage` gave, except that a folder the scan took for
// a collection (`node`, the scanned node of the row's folder) opens as its collection page, as
// its card does: its folder page would say no app was found there.
AppPage clickedPage(AppPage page, const std::optional<ProjectNode>& node);
// The first project whose root folder is the entry's folder, compared exactly.
std::optional<Project> project(const std::vector<Project>& projects, const std::string& entryID);
// Leading inset of a row: 6 plus 22 per level.
int indent(int depth);
// The row's git badge: the changes and ↑/↓ of a repository that is not clean; none when clean,
// unread or without a repository.
std::optional<std::string> gitBadge(const std::map<std::string, GitBadge>& badges, const std::string& id);
// The flat rows of the folders view while filtering: the projects of the search that also pass
// the filter panel, as entries of their root folders.
std::vector<FolderEntry> filteredEntries(const std::vector<Project>& searched,
                                         const std::function<bool(const Project&)>& passesFilters);

}  // namespace OutlineRules
}  // namespace quor
