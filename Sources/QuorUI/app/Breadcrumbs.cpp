/*
 * Builds header trails by finding a page's place in the scanned tree and turning the nodes above
 * it into crumbs. Collections and projects are found by id, folders by the deepest node whose path
 * holds them, with the remaining path pieces added as folder crumbs. The searches collect pointers
 * into the caller's tree, so a chain is valid only while that tree is unchanged; what leaves here
 * is copied. Nothing is kept between calls.
 */
#include "QuorUI/app/Breadcrumbs.hpp"

#include "QuorKit/TextCut.hpp"

namespace quor::Breadcrumbs {
namespace {

using Chain = std::vector<const ProjectNode*>;

// The size check keeps "/" itself; "/a/b//" becomes "/a/b".
std::string normalizedPath(std::string_view path) {
  while (path.size() > 1 && path.ends_with('/')) path.remove_suffix(1);
  return std::string(path);
}

AppPage pageOf(const ProjectNode& node) {
  return node.kind == ProjectNode::Kind::collection ? AppPage::collection(node.id) : AppPage::project(node.id);
}

Crumb rootCrumb() { return {rootTitle, AppPage::home()}; }

// Depth-first with backtracking: a node is pushed before its children are searched and popped if
// neither it nor they match. On success the chain runs from the top-level node to the match; on
// failure it is as it was on entry.
bool findChain(const std::vector<ProjectNode>& nodes, const std::string& id, Chain& chain) {
  for (const auto& node : nodes) {
    chain.push_back(&node);
    if (node.id == id || findChain(node.children, id, chain)) return true;
    chain.pop_back();
  }
  return false;
}

// The longest chain of nodes whose folders hold `path`; the first found among equals.
void deepestCovering(const std::vector<ProjectNode>& nodes, const std::string& path, Chain& current, Chain& best) {
  for (const auto& node : nodes) {
    if (!isWithin(path, normalizedPath(node.url.string()))) continue;
    current.push_back(&node);
    if (current.size() > best.size()) best = current;
    deepestCovering(node.children, path, current, best);
    current.pop_back();
  }
}

std::vector<Crumb> nodeTrail(const std::string& id, const std::vector<ProjectNode>& tree,
                             const std::vector<Project>& projects) {
  Chain chain;
  if (!findChain(tree, id, chain)) {
    // The id isn't in the tree, so no parents are known. The trail is the root and the project's
    // name, which stays empty if the list doesn't have it either.
    std::string name;
    for (const auto& project : projects)
      if (project.id == id) {
        name = project.name;
        break;
      }
    return {rootCrumb(), Crumb{name, std::nullopt}};
  }
  std::vector<Crumb> crumbs = {rootCrumb()};
  for (const auto* node : chain) crumbs.push_back({node->name, pageOf(*node)});
  // The last crumb is the page itself and gets no link.
  crumbs.back().page = std::nullopt;
  return crumbs;
}

std::vector<Crumb> folderTrail(const std::string& rawPath, const std::vector<ProjectNode>& tree,
                               const std::filesystem::path& scanRoot) {
  auto path = normalizedPath(rawPath);
  Chain current, best;
  deepestCovering(tree, path, current, best);
  // The part of the path below this base is what still needs folder crumbs. Without a covering
  // node it starts at the projects folder.
  auto base = best.empty() ? normalizedPath(scanRoot.string()) : normalizedPath(best.back()->url.string());
  std::vector<Crumb> crumbs = {rootCrumb()};
  for (const auto* node : best) crumbs.push_back({node->name, pageOf(*node)});
  if (path == base) {
    // For the projects folder itself only the root crumb exists, and it keeps its link home.
    if (crumbs.size() >= 2) crumbs.back().page = std::nullopt;
    return crumbs;
  }
  if (!isWithin(path, base)) {
    // Outside every node and the projects folder: no page to offer on the way there.
    crumbs.push_back({std::filesystem::path(path).filename().string(), std::nullopt});
    return crumbs;
  }
  // With base "/p/app" and path "/p/app/src/ui" the pieces are "src" and "ui": "src" opens
  // "/p/app/src", and "ui", being the page shown, opens nothing.
  auto pieces = nonEmptyPieces(std::string_view(path).substr(base.size()), '/');
  std::string accumulated = base;
  for (std::size_t index = 0; index < pieces.size(); ++index) {
    accumulated += "/" + std::string(pieces[index]);
    bool last = index + 1 == pieces.size();
    crumbs.push_back({std::string(pieces[index]), last ? std::nullopt : std::optional(AppPage::folder(accumulated))});
  }
  return crumbs;
}

}  // namespace

// A bare prefix isn't enough: "/a/bc" starts with "/a/b", but the next character is "c" and not a
// slash, so it isn't inside. Neither argument is normalized here.
bool isWithin(std::string_view path, std::string_view base) {
  if (!path.starts_with(base)) return false;
  return path.size() == base.size() || base.ends_with('/') || path[base.size()] == '/';
}

// Returns copies, so the result stays valid when the tree is replaced by a later scan.
std::optional<std::vector<ProjectNode>> nodePath(const std::vector<ProjectNode>& tree, const std::string& id) {
  Chain chain;
  if (!findChain(tree, id, chain)) return std::nullopt;
  std::vector<ProjectNode> nodes;
  for (const auto* node : chain) nodes.push_back(*node);
  return nodes;
}

std::vector<Crumb> trail(const AppPage& page, const std::vector<ProjectNode>& tree,
                         const std::vector<Project>& projects, const std::filesystem::path& scanRoot) {
  switch (page.kind) {
    case AppPage::Kind::collection:
    case AppPage::Kind::project: return nodeTrail(page.id, tree, projects);
    case AppPage::Kind::folder: return folderTrail(page.id, tree, scanRoot);
    default: return {};
  }
}

std::vector<std::string> cardsLeadingTo(const AppPage& left, const std::vector<Crumb>& trail) {
  const auto hasCard = [](const AppPage& page) {
    return page.kind == AppPage::Kind::project || page.kind == AppPage::Kind::collection ||
           page.kind == AppPage::Kind::folder;
  };
  std::vector<std::string> ids;
  if (hasCard(left)) ids.push_back(left.id);
  // Walked backwards for nearest first. The page's own crumb has no link, so its id isn't added
  // twice, and the root crumb leads home, which has no card.
  for (auto crumb = trail.rbegin(); crumb != trail.rend(); ++crumb)
    if (crumb->page && hasCard(*crumb->page)) ids.push_back(crumb->page->id);
  return ids;
}

}  // namespace quor::Breadcrumbs
