// The home grid: its tiles, whether anything filters it and its empty state.
#include <algorithm>

#include "QuorUI/app/AppModel.hpp"
#include "QuorUI/app/TextFold.hpp"

namespace quor {
namespace {

// Decides what the home grid shows: collection tiles, project tiles, or a reason for being empty.
// computeHomeItems combines the matching projects, the project tree and the collection mode, and
// computeEmptyState then judges the resulting tiles. noResultsCause and openOnlyMatch work on the
// current search, the first to explain an empty result and the second to open a single one.
bool holdsAny(const ProjectNode& node, const std::set<std::string>& ids) {
  return std::ranges::any_of(node.apps(), [&](const Project& app) { return ids.contains(app.id); });
}

}  // namespace

// Decides the tile layout and asks narrowsProjects, whereas computeIsFiltering asks isActive. A
// search of blanks alone does not count in either.
bool AppModel::narrowsHome() const {
  return filter.get() != ProjectFilter::all || !TextFold::trimmedQuery(searchText.get()).empty() ||
         showOnlyUncommitted.get() || filters.get().narrowsProjects();
}

bool AppModel::computeIsFiltering() const {
  return filter.get() != ProjectFilter::all || showOnlyUncommitted.get() || filters.get().isActive() ||
         !TextFold::trimmedQuery(searchText.get()).empty();
}

std::vector<HomeItem> AppModel::computeHomeItems(const Derived& derived) const {
  const auto& matching = derived.matchingProjects;
  bool narrowed = narrowsHome();
  auto mode = filters.get().collections;
  std::vector<HomeItem> items;
  // Only collections are shown here; once narrowed, a collection needs at least one matching app
  // to stay.
  if (mode == CollectionMode::only) {
    std::set<std::string> ids;
    for (const auto& project : matching) ids.insert(project.id);
    for (const auto& node : tree.get())
      if (node.kind == ProjectNode::Kind::collection && (!narrowed || holdsAny(node, ids)))
        items.push_back(HomeItem::collection(node));
  } else if (narrowed || mode == CollectionMode::expand) {
    // A narrowed grid is a flat list of projects, without collection tiles, so a match inside a
    // collection is visible by itself. In hide mode such matches are left out.
    for (const auto& project : matching)
      if (mode != CollectionMode::hide || !derived.appsInCollections.contains(project.id))
        items.push_back(HomeItem::project(project));
  } else {
    // Only show and hide get this far: show gives a collection one tile, hide skips it with its
    // apps.
    for (const auto& node : tree.get()) {
      if (node.kind == ProjectNode::Kind::collection) {
        if (mode == CollectionMode::show) items.push_back(HomeItem::collection(node));
      } else if (node.project) {
        items.push_back(HomeItem::project(*node.project));
      }
    }
  }
  return items;
}

std::optional<EmptyStateKind> AppModel::computeEmptyState(const Derived& derived) const {
  // The unfiltered folder view is judged by its folder entries, not by the tiles.
  if (currentSettings().viewMode == ViewMode::folders && !derived.isFiltering) {
    if (scanFolderEntries_.get() > 0 || isLookingForProjects()) return std::nullopt;
    return EmptyStateKind::noProjects;
  }
  // While projects are still being looked for, an empty grid is not yet reported as having none.
  if (projects.get().empty() && derived.homeItems.empty())
    return isLookingForProjects() ? std::nullopt : std::optional(EmptyStateKind::noProjects);
  if (derived.homeItems.empty()) return EmptyStateKind::noResults;
  return std::nullopt;
}

NoResultsCause AppModel::noResultsCause() const {
  NoResultsCause cause{std::string(TextFold::trimmedQuery(searchText.get())), filters.get().narrowsProjects()};
  // Counts what the other filters would let through without the search: if 4 projects pass then,
  // hiddenBySearch is 4.
  if (!cause.search.empty())
    cause.hiddenBySearch = static_cast<int>(std::ranges::count_if(
        computeFilteredProjects(""), [this](const Project& project) { return passesFilters(project); }));
  return cause;
}

bool AppModel::openOnlyMatch() {
  const auto& items = homeItems();
  if (TextFold::trimmedQuery(searchText.get()).empty() || items.size() != 1) return false;
  // A copy, because items refers to the model's list, which a listener of page could cause to be
  // replaced.
  const HomeItem item = items.front();
  if (item.isCollection()) {
    page.set(AppPage::collection(item.id()));
    return true;
  }
  page.set(AppPage::project(item.id()));
  detailTab.set(DetailTab::overview);
  return true;
}

// Keeps the search text and the filter set; only the uncommitted switch is turned off along with
// the change.
void AppModel::select(ProjectFilter which) {
  page.set(AppPage::home());
  filter.set(which);
  showOnlyUncommitted.set(false);
}

}  // namespace quor
