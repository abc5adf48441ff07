#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "QuorCore/projects/Project.hpp"
#include "QuorUI/app/Crumb.hpp"

namespace quor {

// The breadcrumb trails of the collection, project and folder pages, from the scanned tree:
// "Projects", the collections and projects above the page, and for a folder the folders below
// its project (or below the projects folder). Paths compare as whole components after trailing
// slashes are removed; a folder outside both gives the root crumb and its own name. Pure.
namespace Breadcrumbs {

inline constexpr const char* rootTitle = "Projects";

std::vector<Crumb> trail(const AppPage& page, const std::vector<ProjectNode>& tree,
                         const std::vector<Project>& projects, const std::filesystem::path& scanRoot);

// The nodes from a top-level node down to the first node with the id (depth first).
std::optional<std::vector<ProjectNode>> nodePath(const std::vector<ProjectNode>& tree, const std::string& id);

// The ids of the cards that lead to the page `left`, whose trail is `trail`, nearest first: its
// own, then those of the pages on its trail, deepest first (the collections around a project).
// A page of cards gives the focus back to the first it shows as the user comes back from `left`.
std::vector<std::string> cardsLeadingTo(const AppPage& left, const std::vector<Crumb>& trail);

// Whether `base` is `path` or one of its ancestors, by whole components.
bool isWithin(std::string_view path, std::string_view base);

}  // namespace Breadcrumbs
}  // namespace quor
