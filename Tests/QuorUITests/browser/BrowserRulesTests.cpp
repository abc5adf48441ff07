// The run control's shape, the filter chips and the folder outline's rules, without a window.
#include <gtest/gtest.h>

#include "QuorUI/browser/FilterChips.hpp"
#include "QuorUI/browser/OutlineRules.hpp"
#include "QuorUI/browser/RunPillShape.hpp"

namespace quor {
namespace {

using Kind = RunPillShape::Kind;
using A = RunAction;

// Both is preferred to either half, and an app to Flutter. While something runs there is no
// primary action, since the press stops instead of starting, but the list of actions is still
// carried along.
TEST(RunPillShape, StopWhileRunningElseRunWithThePreferredActionElseNothing) {
  struct Case {
    std::vector<RunAction> actions;
    bool running;
    Kind kind;
    std::string title;
    std::optional<RunAction> primary;
  };
  // The table is a temporary bound by the range-for, which keeps it alive until the loop ends.
  for (const Case& c : std::vector<Case>{
           {{}, false, Kind::none, "", std::nullopt},
           {{A::frontend}, false, Kind::run, "Run", A::frontend},
           {{A::frontend, A::backend, A::both}, false, Kind::run, "Run Both", A::both},
           {{A::frontend, A::docker}, false, Kind::run, "Run Frontend", A::frontend},
           {{A::flutter, A::docker}, false, Kind::run, "Run Flutter", A::flutter},
           {{A::app, A::flutter}, false, Kind::run, "Run App", A::app},
           {{A::frontend}, true, Kind::stop, "Stop", std::nullopt},
       }) {
    const RunPillShape shape = RunPillShape::of(c.actions, c.running);
    EXPECT_EQ(shape.kind, c.kind) << c.title;
    EXPECT_EQ(shape.title, c.title);
    EXPECT_EQ(shape.primary, c.primary) << c.title;
    EXPECT_EQ(shape.actions, c.actions);  // the menu keeps the menu order
  }
}

// Titles alone are enough for checking order; the keys have a test of their own.
std::vector<std::string> filterTitles(const ProjectFilterSet& filters) {
  std::vector<std::string> out;
  for (const auto& chip : FilterChips::active(filters)) out.push_back(chip.title);
  return out;
}

// Values are set out of order on purpose. Kinds come out with Frontend before Docker, frameworks
// sorted by character so that ".NET" leads, and then the single choices: collections, git,
// running, pinned.
TEST(FilterChips, OneChipPerActiveValueInTheBarsOrder) {
  ProjectFilterSet filters;
  EXPECT_TRUE(filterTitles(filters).empty());
  filters.kinds = {KindFilter::docker, KindFilter::frontend};
  filters.frameworks = {"Vite", "Django", ".NET"};
  filters.collections = CollectionMode::hide;
  filters.git = GitFilter::clean;
  filters.onlyRunning = filters.onlyPinned = true;
  EXPECT_EQ(filterTitles(filters), (std::vector<std::string>{"Frontend", "Docker", ".NET", "Django", "Vite",
                                                       "Collections: Hide", "Clean", "Running", "Pinned"}));
}

// Both chips here would read "Docker", so only the prefix in the key tells them apart. The
// collections key holds no mode, which lets the chip stay the same one while its text changes.
TEST(FilterChips, AChipIsKnownByWhatItStandsForNotByItsText) {
  ProjectFilterSet filters;
  filters.kinds = {KindFilter::docker};
  filters.frameworks = {"Docker"};  // a framework may share a kind's name
  filters.collections = CollectionMode::hide;
  std::vector<std::string> keys;
  for (const auto& chip : FilterChips::active(filters)) keys.push_back(chip.key);
  EXPECT_EQ(keys, (std::vector<std::string>{"kind:Docker", "framework:Docker", "collections"}));
  filters.collections = CollectionMode::only;  // another mode is the same chip with another text
  EXPECT_EQ(FilterChips::active(filters)[2].key, "collections");
  EXPECT_EQ(FilterChips::active(filters)[2].title, "Collections: Only collections");
}

TEST(FilterChips, RemovingAChipTakesAwayExactlyItsValue) {
  ProjectFilterSet filters;
  filters.kinds = {KindFilter::docker, KindFilter::frontend};
  filters.onlyRunning = true;
  auto chips = FilterChips::active(filters);
  // The chips stand as Frontend, Docker, Running. Each removes its value from the filter set
  // handed to it, so the list taken earlier needs no rebuilding for this.
  chips[1].remove(filters);  // Docker
  EXPECT_EQ(filters.kinds, std::set<KindFilter>{KindFilter::frontend});
  EXPECT_TRUE(filters.onlyRunning);
  // Toggling a value that is already in the set takes it out, which leaves the set empty.
  FilterChips::toggle(filters.kinds, KindFilter::frontend);
  EXPECT_TRUE(filters.kinds.empty());
  EXPECT_EQ(FilterChips::describe(CollectionMode::only), "Only collections are shown.");
}

// Paths are compared with their case, so "/p/Shop" finds nothing.
TEST(OutlineRules, RowsMatchProjectsByExactRootAndShowOnlyAnUncleanReadGitState) {
  const std::vector<Project> projects{{"/p/shop", "shop", "/p/shop", {}}};
  EXPECT_TRUE(OutlineRules::project(projects, "/p/shop"));
  EXPECT_FALSE(OutlineRules::project(projects, "/p/Shop"));
  const FolderEntry entry{"/p/misc", "misc", "/p/misc", false, false};
  EXPECT_EQ(OutlineRules::defaultOpenPage(entry, std::nullopt), AppPage::folder("/p/misc"));
  // The project decides the page when there is one: the entry's own path is "/p/misc", yet the
  // project's page is opened.
  EXPECT_EQ(OutlineRules::defaultOpenPage(entry, projects[0]), AppPage::project("/p/shop"));
  // A folder the scan took for a collection opens as the collection, as its card does.
  ProjectNode collection;
  collection.id = "/p/misc";
  collection.kind = ProjectNode::Kind::collection;
  // The copy differs in kind alone, so the two results below can only come from the kind.
  ProjectNode app = collection;
  app.kind = ProjectNode::Kind::app;
  EXPECT_EQ(OutlineRules::clickedPage(AppPage::folder("/p/misc"), collection), AppPage::collection("/p/misc"));
  EXPECT_EQ(OutlineRules::clickedPage(AppPage::folder("/p/misc"), app), AppPage::folder("/p/misc"));
  EXPECT_EQ(OutlineRules::clickedPage(AppPage::folder("/p/misc"), std::nullopt), AppPage::folder("/p/misc"));
  // Only a folder page is exchanged for a collection. A project page stays as it is, even with a
  // collection node at hand.
  EXPECT_EQ(OutlineRules::clickedPage(AppPage::project("/p/shop"), collection), AppPage::project("/p/shop"));
  EXPECT_EQ(OutlineRules::indent(3), 72);

  // The first three numbers of a badge are changes, commits ahead and commits behind. "/clean" and
  // "/unread" both have zeros there and both show nothing, as does a path without an entry; the
  // outline leaves the row bare in all three cases.
  const std::map<std::string, GitBadge> badges{
      {"/clean", {0, 0, 0, 1, 1}}, {"/ahead", {0, 1, 0, 1, 1}}, {"/one", {1, 0, 0, 1, 1}}, {"/unread", {0, 0, 0, 2, 0}}};
  EXPECT_FALSE(OutlineRules::gitBadge(badges, "/clean"));
  EXPECT_EQ(OutlineRules::gitBadge(badges, "/ahead"), "↑1");
  EXPECT_EQ(OutlineRules::gitBadge(badges, "/one"), "1 change");
  EXPECT_FALSE(OutlineRules::gitBadge(badges, "/unread"));
  EXPECT_FALSE(OutlineRules::gitBadge(badges, "/none"));
}

// The list has already been narrowed by the search, so the predicate stands for the panel alone. A
// row takes its id, name and path from the project that passed.
TEST(OutlineRules, FilteredRowsAreTheSearchedProjectsThatPassThePanel) {
  const std::vector<Project> searched{{"/p/a", "a", "/p/a", {}}, {"/p/b", "b", "/p/b", {}}};
  const auto entries = OutlineRules::filteredEntries(searched, [](const Project& p) { return p.name == "b"; });
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0], (FolderEntry{"/p/b", "b", "/p/b", true, false}));
}

}  // namespace
}  // namespace quor
