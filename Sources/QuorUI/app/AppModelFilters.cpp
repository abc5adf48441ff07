// The filters of the browser and the derived lists every view reads.
#include <algorithm>

#include "QuorUI/app/AppModel.hpp"
#include "QuorUI/app/TextFold.hpp"

namespace quor {
namespace {

// Turns the model's inputs into the lists, counts and empty state that views read.
// connectDerivedInputs ties updateDerived to the input signals; updateDerived then builds a
// complete Derived from scratch and replaces the old one only if something differs. Projects pass
// two stages: computeFilteredProjects applies the sidebar filter, the uncommitted switch and the
// search, then passesFilters applies the filter set. The stages run in a fixed order, since home
// items and the empty state are computed from the results before them. The pin set must be fresh
// before any of this, because both stages may ask isPinned.
bool hasChanges(const std::map<std::string, GitBadge>& badges, const std::string& id) {
  auto badge = badges.find(id);
  return badge != badges.end() && badge->second.changes != 0;
}

// A project without a badge passes as clean, but one whose badge was not read does not.
bool isClean(const std::map<std::string, GitBadge>& badges, const std::string& id) {
  auto badge = badges.find(id);
  return badge == badges.end() || (badge->second.wasRead() && badge->second.isClean());
}

// The flag is handed down, so projects at any depth below a collection are collected. A node is
// tested with its parent's flag: a top-level project stays out.
void collectInside(const std::vector<ProjectNode>& nodes, bool inside, std::set<std::string>& ids) {
  for (const auto& node : nodes) {
    if (inside && node.project) ids.insert(node.project->id);
    collectInside(node.children, inside || node.kind == ProjectNode::Kind::collection, ids);
  }
}

}  // namespace

void AppModel::connectDerivedInputs() {
  auto update = [this] { updateDerived(); };
  // A derived value that reads an input absent from this list would stay stale until one of these
  // signals fires.
  for (auto* signal : {&projects.signalChanged(), &departedProjects.signalChanged(), &tree.signalChanged(),
                       &isScanning.signalChanged(), &hasScanned_.signalChanged(), &searchText.signalChanged(),
                       &filter.signalChanged(), &filters.signalChanged(),
                       &showOnlyUncommitted.signalChanged(), &gitBadges.signalChanged(),
                       &gitIdentitySet.signalChanged(), &scanFolderEntries_.signalChanged(),
                       &processes_->signalStatesChanged(), &settings_->settings().signalChanged(),
                       &login_->isEnabled().signalChanged()})
    signal->connect(update);
  // Fills the derived state once at the start, before any input has changed.
  updateDerived();
}

void AppModel::updateDerived() {
  refreshPinSet();
  Derived next;
  next.filteredProjects = computeFilteredProjects(searchText.get());
  // Keeps the order of filteredProjects. computeHomeItems and computeEmptyState read this list out
  // of next, so it must be filled before them.
  std::ranges::copy_if(next.filteredProjects, std::back_inserter(next.matchingProjects),
                       [this](const Project& project) { return passesFilters(project); });
  next.isFiltering = computeIsFiltering();
  next.appsInCollections = computeAppsInCollections();
  next.homeItems = computeHomeItems(next);
  next.emptyState = computeEmptyState(next);
  std::ranges::copy_if(projects.get(), std::back_inserter(next.runningProjects),
                       [this](const Project& project) { return isRunning(project); });
  // Departed projects are added without asking isRunning.
  std::ranges::copy(departedProjects.get(), std::back_inserter(next.runningProjects));
  next.pinnedProjects = computePinnedProjects();
  for (const auto& project : projects.get())
    for (const auto& target : project.targets)
      if (target.framework) next.availableFrameworks.push_back(*target.framework);
  // unique drops only neighbouring duplicates, so the sort must come first: b, a, b becomes a, b,
  // b and then a, b.
  std::ranges::sort(next.availableFrameworks);
  next.availableFrameworks.erase(std::ranges::unique(next.availableFrameworks).begin(), next.availableFrameworks.end());
  for (auto each : allCases<ProjectFilter>())
    next.filterCounts[each] = static_cast<int>(std::ranges::count_if(
        projects.get(), [&](const Project& project) { return passesSidebarFilter(each, project); }));
  // Replaces the count from the loop, which saw only scanned projects: two running ones and one
  // departed give 3, as in the list.
  next.filterCounts[ProjectFilter::running] = static_cast<int>(next.runningProjects.size());
  next.ctaContext = computeCTAContext();
  next.hasScanned = hasScanned_.get();
  // An input change that alters no result ends here, so listeners are not woken for nothing.
  if (next == derived_) return;
  // Stored before the signal goes out, so a listener that reads back gets the new values.
  derived_ = std::move(next);
  derivedChanged_.emit();
}

bool AppModel::passesSidebarFilter(ProjectFilter which, const Project& project) const {
  switch (which) {
    case ProjectFilter::all: return true;
    case ProjectFilter::pinned: return isPinned(project);
    case ProjectFilter::running: return isRunning(project);
    case ProjectFilter::fullStack: return project.isFullStack();
    case ProjectFilter::flutter: return matches(KindFilter::flutter, project);
  }
  return false;
}

// Groups are joined by "and", choices inside kinds or frameworks by "or"; an empty group restricts
// nothing. With two frameworks chosen, one matching target is enough.
bool AppModel::passesFilters(const Project& project) const {
  const auto& set = filters.get();
  if (!set.kinds.empty() && std::ranges::none_of(set.kinds, [&](KindFilter kind) { return matches(kind, project); }))
    return false;
  if (!set.frameworks.empty() && std::ranges::none_of(project.targets, [&](const ServiceTarget& target) {
        return set.frameworks.contains(target.framework.value_or(""));
      }))
    return false;
  if (set.git == GitFilter::changes && !hasChanges(gitBadges.get(), project.id)) return false;
  if (set.git == GitFilter::clean && !isClean(gitBadges.get(), project.id)) return false;
  if (set.onlyRunning && !isRunning(project)) return false;
  if (set.onlyPinned && !isPinned(project)) return false;
  return true;
}

// The search is a parameter, not read from searchText, so that noResultsCause can ask what an
// empty search would keep.
std::vector<Project> AppModel::computeFilteredProjects(std::string_view search) const {
  auto query = TextFold::folded(TextFold::trimmedQuery(search));
  std::vector<Project> kept;
  // What still runs of a project that left the scan is listed where running projects are.
  auto candidates = projects.get();
  // Departed projects still have to pass the running test in the loop below, like the scanned
  // ones.
  if (filter.get() == ProjectFilter::running)
    candidates.insert(candidates.end(), departedProjects.get().begin(), departedProjects.get().end());
  for (const auto& project : candidates) {
    if (!passesSidebarFilter(filter.get(), project)) continue;
    if (showOnlyUncommitted.get() && !hasChanges(gitBadges.get(), project.id)) continue;
    if (!TextFold::contains(project.name, query)) continue;
    kept.push_back(project);
  }
  return kept;
}

std::set<std::string> AppModel::computeAppsInCollections() const {
  std::set<std::string> ids;
  collectInside(tree.get(), false, ids);
  return ids;
}

void AppModel::clearFilters() { filters.set(ProjectFilterSet{}); }

// Resets the search and the filter set here and leaves the sidebar filter and the uncommitted
// switch to select, which also goes to the home page.
void AppModel::clearEverythingThatNarrows() {
  searchText.set("");
  clearFilters();
  select(ProjectFilter::all);
}

}  // namespace quor
