// Filters, the home grid, pins and the tray lists over a hand-made tree.
#include "AppModelFixture.hpp"
#include "QuorUI/app/TextFold.hpp"

namespace quor::test {
namespace {

// Only the kind and the framework vary between the targets of these tests; the path and the
// command are fixed fillers. Leaving the framework out gives a target that adds nothing to the
// framework list.
ServiceTarget browseTarget(ServiceKind kind, std::optional<std::string> framework = std::nullopt) {
  return ServiceTarget{kind, "/", std::move(framework), "true", std::nullopt};
}

// The path serves as the id too, and its last component becomes the name, so "/p/work/phone" is
// named "phone". The expected lists below can therefore compare ids and still read as paths.
Project make(const std::string& id, std::vector<ServiceTarget> targets) {
  return Project{id, std::filesystem::path(id).filename().string(), id, std::move(targets)};
}

// An app can have children of its own, which is how the worker comes to sit inside api without any
// collection around it.
ProjectNode appNode(const Project& project, std::vector<ProjectNode> children = {}) {
  return ProjectNode{project.id, project.name, project.root, ProjectNode::Kind::app, project, std::move(children)};
}

// A collection node carries no project, so its id, a folder path, is all that tells its tile apart
// in the grid.
ProjectNode collectionNode(const std::string& id, std::vector<ProjectNode> children) {
  return ProjectNode{id, std::filesystem::path(id).filename().string(), id, ProjectNode::Kind::collection,
                     std::nullopt, std::move(children)};
}

// The tree has Web and api at the top, a worker nested in api, and a collection "/p/work" holding
// phone and a second collection with Café. Each place is there for a case: nested in an app,
// directly in a collection, and two collections deep.
class BrowseTests : public AppModelFixture {
 protected:
  // Two targets of different kinds and frameworks let one project match through either of them.
  Project web = make("/p/Web", {browseTarget(ServiceKind::frontend, "Next.js"), browseTarget(ServiceKind::backend, "FastAPI")});
  Project api = make("/p/api", {browseTarget(ServiceKind::backend, "Django")});
  Project nested = make("/p/api/worker", {browseTarget(ServiceKind::docker)});
  Project phone = make("/p/work/phone", {browseTarget(ServiceKind::flutter)});
  Project deep = make("/p/work/clients/Café", {browseTarget(ServiceKind::app)});

  // The order matters: the lists go in after the scan, since a scan of an empty folder that ended
  // later could replace them.
  void SetUp() override {
    makeModel();
    scan();  // the first scan has ended (on an empty folder); the lists below stand in for it
    model->tree.set({appNode(web), appNode(api, {appNode(nested)}),
                     collectionNode("/p/work", {appNode(phone), collectionNode("/p/work/clients", {appNode(deep)})})});
    // The flat list names the same five projects as the tree and must be kept in step with it. Its
    // order is the one the filtered lists are expected in.
    model->projects.set({web, api, nested, phone, deep});
  }

  // Ids are kept in grid order, so a comparison checks the order of the tiles as well as which
  // ones are shown.
  std::vector<std::string> tiles() {
    std::vector<std::string> ids;
    for (const auto& item : model->homeItems()) ids.push_back(item.id());
    return ids;
  }
  std::vector<std::string> filtered() {
    std::vector<std::string> ids;
    for (const auto& project : model->filteredProjects()) ids.push_back(project.id);
    return ids;
  }
};

// Names are searched, not paths: "api" finds api but not "/p/api/worker". Tabs, spaces and the
// no-break space are trimmed, while a trailing newline stays part of the query and so matches
// nothing.
TEST_F(BrowseTests, SearchTrimsSpacesFoldsCaseAndKeepsAccents) {
  const std::vector<std::pair<std::string, std::vector<std::string>>> cases = {
      {" \t ", {web.id, api.id, nested.id, phone.id, deep.id}},
      {"WEB", {web.id}},
      {"\u00a0api ", {api.id}},
      {"cafe", {}},
      {"CAFE\u0301", {deep.id}},  // composed before comparing
      {"api\n", {}},
  };
  for (const auto& [query, expected] : cases) {
    model->searchText.set(query);
    EXPECT_EQ(filtered(), expected) << query;
  }
}

TEST_F(BrowseTests, TheHomeGridFollowsTheCollectionModeAndNarrowing) {
  using M = CollectionMode;
  struct Case {
    M mode;
    std::string search;
    std::vector<std::string> tiles;
    bool filtering;
  };
  // An empty search in show mode keeps the collection as one tile, and the worker stays hidden
  // inside api. A search in that mode flattens the tree, so "a" gives api and Café. In only mode
  // the collection itself is the result: "caf" leaves "/p/work" because Café is somewhere below
  // it, and "web" leaves nothing because Web is in no collection.
  const std::vector<Case> cases = {
      {M::show, "", {web.id, api.id, "/p/work"}, false},
      {M::expand, "", {web.id, api.id, nested.id, phone.id, deep.id}, true},
      {M::hide, "", {web.id, api.id}, true},
      {M::only, "", {"/p/work"}, true},
      {M::show, "a", {api.id, deep.id}, true},
      {M::hide, "a", {api.id}, true},
      {M::only, "caf", {"/p/work"}, true},
      {M::only, "web", {}, true},
  };
  for (const auto& c : cases) {
    model->filters.modify([&](ProjectFilterSet& set) { set.collections = c.mode; });
    model->searchText.set(c.search);
    EXPECT_EQ(tiles(), c.tiles) << rawValue(c.mode) << " / " << c.search;
    EXPECT_EQ(model->isFiltering(), c.filtering);
  }
  // This relies on the last case above, which leaves the model with a search that has no tiles.
  // Adding a case after it can change the answer.
  EXPECT_EQ(model->emptyState(), EmptyStateKind::noResults);
  // The worker is absent because its parent is an app, not a collection; Café counts although it
  // is two levels down.
  EXPECT_EQ(model->appsInCollections(), (std::set<std::string>{phone.id, deep.id}));
}

// Api's badge starts with 3 and passes the changes filter. Web's starts with 0 but has a 2 next,
// and passes neither changes nor clean. Projects without a badge pass as clean.
TEST_F(BrowseTests, PanelFiltersCombineAndCountOncePerField) {
  model->gitBadges.set({{web.id, GitBadge{0, 2, 0, 1}}, {api.id, GitBadge{3, 0, 0, 1}}});
  auto passing = [&] {
    std::vector<std::string> ids;
    for (const auto& project : model->projects.get())
      if (model->passesFilters(project)) ids.push_back(project.id);
    return ids;
  };
  // Kinds within the field are alternatives: Web passes by its frontend and the worker by docker.
  // Two chosen kinds still count as one active filter.
  model->filters.modify([](ProjectFilterSet& set) { set.kinds = {KindFilter::frontend, KindFilter::docker}; });
  EXPECT_EQ(passing(), (std::vector<std::string>{web.id, nested.id}));
  EXPECT_EQ(model->matchingProjects(), (std::vector<Project>{web, nested}));
  EXPECT_EQ(model->filters.get().activeCount(), 1);
  // The set is filled by position, so these lines depend on the order of its fields. Setting a
  // whole new one also drops the kinds chosen before.
  model->filters.set(ProjectFilterSet{{}, {"FastAPI"}});
  EXPECT_EQ(passing(), std::vector<std::string>{web.id});
  model->filters.set(ProjectFilterSet{{}, {}, GitFilter::changes});
  EXPECT_EQ(passing(), std::vector<std::string>{api.id});
  model->filters.set(ProjectFilterSet{{}, {}, GitFilter::clean});
  EXPECT_EQ(passing(), (std::vector<std::string>{nested.id, phone.id, deep.id}));
  // The collection mode counts as an active filter but does not narrow the projects, since it only
  // decides how the grid treats collections.
  model->filters.set(ProjectFilterSet{{}, {}, GitFilter::any, false, false, CollectionMode::hide});
  EXPECT_TRUE(model->filters.get().isActive());
  EXPECT_FALSE(model->filters.get().narrowsProjects());
  EXPECT_EQ(model->filters.get().activeCount(), 1);
  // The list is sorted by name, not in project order, which would have put Web's Next.js first.
  EXPECT_EQ(model->availableFrameworks(), (std::vector<std::string>{"Django", "FastAPI", "Next.js"}));
  model->clearFilters();
  EXPECT_EQ(model->filters.get(), ProjectFilterSet{});
}

TEST_F(BrowseTests, PinsKeepTheirOrderShowEachProjectOnceAndReachTheSnapshot) {
  // The same id is stored twice on purpose: it is shown once, and a single toggle has to remove
  // both copies.
  model->settings().settings().modify([&](AppSettings& settings) { settings.pinnedProjectIDs = {api.id, api.id}; });
  EXPECT_EQ(model->pinnedProjects(), std::vector<Project>{api});
  model->togglePin(api);
  EXPECT_TRUE(model->currentSettings().pinnedProjectIDs.empty());
  for (const auto& project : {web, api, phone}) model->togglePin(project);
  // Unpinning takes api out of the middle, and pinning it again below puts it at the end instead
  // of back in its old place.
  model->togglePin(api);
  EXPECT_EQ(model->currentSettings().pinnedProjectIDs, (std::vector<std::string>{web.id, phone.id}));
  model->togglePin(api);
  EXPECT_EQ(model->currentSettings().pinnedProjectIDs, (std::vector<std::string>{web.id, phone.id, api.id}));
  EXPECT_EQ(writtenSnapshot().pinned.size(), 3u);
  EXPECT_EQ(model->derived().filterCounts.at(ProjectFilter::pinned), 3);
  EXPECT_EQ(model->pinnedEntries()[0], (PinnedEntry{web.id, "Run Web", false}));
  model->select(ProjectFilter::pinned);
  // The pinned filter follows the project list's order, so api comes before phone here although it
  // was pinned after it.
  EXPECT_EQ(filtered(), (std::vector<std::string>{web.id, api.id, phone.id}));
}

// A change a store could not keep is not shown as kept without a word, and stays in memory.
TEST_F(BrowseTests, AChangeThatCannotBeSavedSaysSoInTheWindow) {
  struct Case {
    std::string file;
    std::string what;
    std::function<bool()> change;  // makes the change; answers whether the window still has it
  };
  const std::vector<Case> cases = {
      {"settings.json", "settings", [&] {
         model->togglePin(api);
         return model->isPinned(api);
       }},
      {"tasks.json", "tasks", [&] {
         const auto folder = root.makeFolder("api");  // a task is added to a folder that is there
         return model->addTask("Ship it", "", Project{folder.string(), "api", folder, {}}).has_value();
       }},
      {"overrides.json", "service settings", [&] {
         const auto key = OverrideStore::key(api.root, ServiceKind::backend);
         model->overrides().set(Override{std::nullopt, "make serve", std::nullopt}, key);
         return model->overrides().override(key).has_value();
       }},
  };
  for (const auto& [file, what, change] : cases) {
    // Writing a file beneath that name makes a folder of it, so saving fails with the "Is a
    // directory" text expected below. It has to be done before the change is made.
    support.write(file + "/in-the-way", "");  // the file's place is taken by a folder
    // Without this reset, the message left by the previous case would satisfy the wait before this
    // store had failed.
    model->statusMessage.set(std::nullopt);
    EXPECT_TRUE(change()) << file;
    // The tasks are written in the background: their failure is told from the main loop.
    EXPECT_TRUE(eventually([&] { return model->statusMessage.get().has_value(); })) << file;
    const auto& message = model->statusMessage.get();
    ASSERT_TRUE(message) << file;
    EXPECT_TRUE(message->isError) << file;
    EXPECT_EQ(message->text, "Couldn't save your " + what + ": Is a directory. Changes last only until Brantic quits.");
  }
}

TEST_F(BrowseTests, AToggleOfAFlutterOnlyProjectOpensItsPage) {
  // Starting from the git tab makes the later check for the overview show that the toggle changed
  // it.
  model->detailTab.set(DetailTab::git);
  blockOn(model->toggleRun(phone));
  EXPECT_EQ(model->page.get(), AppPage::project(phone.id));
  EXPECT_EQ(model->detailTab.get(), DetailTab::overview);
  EXPECT_EQ(desktop->raises, 1);
  EXPECT_TRUE(model->processes().states().empty());
}

// Reading the lists must not signal a change, and neither must setting the search to the value it
// already has.
TEST_F(BrowseTests, DerivedListsAreRecomputedOncePerChangeNotPerRead) {
  int changes = 0;
  model->signalDerivedChanged().connect([&] { ++changes; });
  for (int read = 0; read < 3; ++read) (void)model->homeItems();
  EXPECT_EQ(changes, 0);
  model->searchText.set("api");
  EXPECT_EQ(changes, 1);
  model->searchText.set("api");
  EXPECT_EQ(changes, 1);
}

TEST_F(BrowseTests, BackGoesToTheParentCrumbAndHomeFromPagesWithoutCrumbs) {
  // Going back climbs one folder at a time, but at the project's root it lands on the project's
  // page, not on a folder page, and then on home.
  model->page.set(AppPage::folder("/p/Web/src/app"));
  model->goBack();
  EXPECT_EQ(model->page.get(), AppPage::folder("/p/Web/src"));
  model->goBack();
  EXPECT_EQ(model->page.get(), AppPage::project(web.id));
  model->goBack();
  EXPECT_EQ(model->page.get(), AppPage::home());
  model->page.set(AppPage::tasks());
  model->goBack();
  EXPECT_EQ(model->page.get(), AppPage::home());
  model->toggleAIPanel(web);
  // Toggling for another project moves the panel there; only a second toggle for the same project
  // closes it.
  model->toggleAIPanel(api);
  EXPECT_EQ(model->aiPanelProjectID.get(), api.id);
  model->toggleAIPanel(api);
  EXPECT_FALSE(model->aiPanelProjectID.get());
}

TEST_F(BrowseTests, ReturnInTheSearchOpensWhatItLeavesAloneAndNothingElse) {
  struct Case {
    CollectionMode mode;
    std::string search;
    std::optional<AppPage> opened;
  };
  const std::vector<Case> cases = {
      {CollectionMode::show, " WEB ", AppPage::project(web.id)},     // one project: its page
      {CollectionMode::only, "caf", AppPage::collection("/p/work")},  // one collection: its page
      {CollectionMode::show, "a", std::nullopt},                      // several
      {CollectionMode::show, "nothing", std::nullopt},                // none
      {CollectionMode::only, "  ", std::nullopt},                     // no search, one tile
  };
  for (const auto& c : cases) {
    model->page.set(AppPage::home());
    // The git tab is a marker: it must survive when a collection or nothing is opened, and give
    // way to the overview only when a project is.
    model->detailTab.set(DetailTab::git);
    model->filters.modify([&](ProjectFilterSet& set) { set.collections = c.mode; });
    model->searchText.set(c.search);
    EXPECT_EQ(model->openOnlyMatch(), c.opened.has_value()) << c.search;
    EXPECT_EQ(model->page.get(), c.opened.value_or(AppPage::home())) << c.search;
    const bool projectOpened = c.opened && c.opened->kind == AppPage::Kind::project;
    EXPECT_EQ(model->detailTab.get(), projectOpened ? DetailTab::overview : DetailTab::git) << c.search;
  }
}

TEST_F(BrowseTests, CallsToActionFollowTheirFactsAndDismissals) {
  model->gitBadges.set({{web.id, GitBadge{0, 2, 0, 1}}, {api.id, GitBadge{1, 0, 0, 1}}});
  EXPECT_EQ(model->ctaContext().projectsWithChanges, 1);
  EXPECT_EQ(model->visibleCTAs(), (std::vector<CTAID>{CTAID::uncommitted, CTAID::addProject, CTAID::login}));
  model->dismiss(CTAID::addProject);
  // Dismissing the same tip again must not store it a second time.
  model->dismiss(CTAID::addProject);
  EXPECT_EQ(model->currentSettings().dismissedCTAs.size(), 1u);
  model->setAppearance(AppearanceMode::dark);
  EXPECT_TRUE(model->ctaContext().themeChanged);
  // Nothing is pinned, so if the action left this filter on, the list would be empty instead of
  // showing api.
  model->filter.set(ProjectFilter::pinned);
  blockOn(model->perform(CTAID::uncommitted));
  EXPECT_EQ(model->filter.get(), ProjectFilter::all);
  EXPECT_TRUE(model->showOnlyUncommitted.get());
  EXPECT_EQ(filtered(), std::vector<std::string>{api.id});
  model->resetTips();
  EXPECT_TRUE(model->currentSettings().dismissedCTAs.empty());
}

TEST_F(BrowseTests, AReportClearsItsOwnMessageOnlyAfterItsTime) {
  blockOn(model->quickGit(QuickGitAction::fetch, phone));
  EXPECT_EQ(model->statusMessage.get()->text, "phone isn't a git repository.");
  EXPECT_TRUE(eventually([&] { return !model->statusMessage.get(); }, 12000));
  blockOn(model->quickGit(QuickGitAction::fetch, phone));
  auto newer = StatusMessage::make("Newer", false);
  model->statusMessage.set(newer);
  // The condition is never true, so the main loop runs for the whole time, past the moment the
  // fetch report would be cleared. The newer message must still be there.
  MainThread::iterateUntil([] { return false; }, static_cast<int>(AppModel::reportLifetime.count()) + 500);
  EXPECT_EQ(model->statusMessage.get(), newer);
}

TEST(TrayLists, AQueryOfSpacesKeepsTheListAndTitlesSayWhatAClickDoes) {
  std::vector<Project> list = {make("/a/Blog", {}), make("/a/shop", {})};
  EXPECT_EQ(MenuBarFilter::matching("  ", list), list);
  EXPECT_EQ(MenuBarFilter::matching(" BLO ", list), std::vector<Project>{list[0]});
  // The callback answers whether a project is running, which turns the title from "Run" into
  // "Stop".
  auto entries = PinnedMenu::entries(list, [](const Project& project) { return project.name == "Blog"; });
  EXPECT_EQ(entries[0].title, "Stop Blog");
  EXPECT_EQ(entries[1].title, "Run shop");
  EXPECT_EQ(HomeText::appsInside(0), "0 apps inside");
  EXPECT_EQ(HomeText::projectsIn(1), "1 project");
}

}  // namespace
}  // namespace quor::test
