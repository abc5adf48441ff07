/*
 * Drives project scanning through an AppModel built by the fixture, and the collection of git
 * badges through real repositories in temporary folders. The scan tests lay out folders first,
 * then create the model, start scans and read the model's observable values and the written widget
 * snapshot. Scans and service runs are asynchronous, so a test either blocks on the returned task
 * or polls a condition before it checks results. The badge test needs no model: it finds the
 * repositories of its projects, then collects their badges from what was found.
 */
#include <glibmm/main.h>

#include <chrono>

#include "AppModelFixture.hpp"
#include "QuorUI/app/GitBadgeCollector.hpp"

namespace quor::test {
namespace {

using ScanTests = AppModelFixture;

// Keeps the order of the projects, so comparing the result checks the sorting as well as the
// content.
std::vector<std::string> ids(const std::vector<Project>& projects) {
  std::vector<std::string> list;
  for (const auto& project : projects) list.push_back(project.id);
  return list;
}

TEST_F(ScanTests, AScanAppliesTheTreePublishesAndCountsItselfButAnEqualListNotifiesNobody) {
  addFrontend("alpha");
  addFrontend("beta");
  makeModel();
  int projectSignals = 0, tokenSignals = 0;
  model->projects.signalChanged().connect([&] { ++projectSignals; });
  model->refreshToken.signalChanged().connect([&] { ++tokenSignals; });
  scan();
  EXPECT_EQ(ids(model->projects.get()), (std::vector<std::string>{(root / "alpha").string(), (root / "beta").string()}));
  EXPECT_TRUE(std::filesystem::exists(support / "widget-snapshot.json"));
  scan();
  // Two scans found the same two folders: the list signalled once, for the change from empty,
  // while the token moved at both scans.
  EXPECT_EQ(projectSignals, 1);
  EXPECT_EQ(tokenSignals, 2);
  EXPECT_EQ(model->refreshToken.get(), 2);
  EXPECT_FALSE(model->isScanning.get());
}

// Points the projects folder at `other`, which holds one project, "gamma".
void moveProjectsFolder(AppModel& model, const TempDir& other) {
  other.write("gamma/package.json", R"({"scripts":{"dev":"next dev"},"dependencies":{"next":"14"}})");
  model.settings().settings().modify([&](AppSettings& settings) { settings.scanRoot = other.path(); });
}

TEST_F(ScanTests, OnlyTheNewestOfOverlappingScansAppliesAndScanningLastsUntilTheLastEnds) {
  TempDir other;
  addFrontend("alpha");
  makeModel();
  auto first = model->refresh();
  moveProjectsFolder(*model, other);
  auto second = model->refresh();
  // Both scans are still pending here, as the main loop has not run since the first began.
  EXPECT_TRUE(model->isScanning.get());
  ASSERT_TRUE(eventually([&] { return first.isDone() && second.isDone(); }));
  EXPECT_EQ(ids(model->projects.get()), std::vector<std::string>{(other / "gamma").string()});
  // Two scans were started but the token moved once: the outdated one is dropped without being
  // counted.
  EXPECT_EQ(model->refreshToken.get(), 1);
  EXPECT_FALSE(model->isScanning.get());
}

TEST_F(ScanTests, AFolderChangedDuringAScanNeverShowsTheOldFoldersProjects) {
  TempDir other;
  addFrontend("alpha");
  makeModel();
  auto scanning = model->refresh();
  moveProjectsFolder(*model, other);
  // No second refresh is requested here. Waiting for the scan that began on the old folder must be
  // enough to end with the new folder's list.
  blockOn(std::move(scanning));
  EXPECT_EQ(ids(model->projects.get()), std::vector<std::string>{(other / "gamma").string()});
}

// A project whose services run when it leaves the scan stays wherever running projects are
// listed, and can be stopped there; once stopped it is gone. The widget snapshot lists only
// the scanned projects' services.
TEST_F(ScanTests, AProjectThatLeavesTheScanWhileItRunsStaysListedAndStoppableUntilItStops) {
  TempDir other;
  auto web = addFrontend("web", serverCommand(45890));
  makeModel();
  // Pins refer to a project by its id, which for a scanned project is its folder's path.
  model->settings().settings().modify([&](AppSettings& settings) { settings.pinnedProjectIDs = {web.string()}; });
  scan();
  const std::set<ServiceKind> frontend{ServiceKind::frontend};
  blockOn(model->run(projectNamed("web"), frontend, std::nullopt));
  // The end of run() does not mean the server is listening yet, so the test waits for its port to
  // show before the project leaves the scan.
  ASSERT_TRUE(eventually([&] { return !model->runningPorts(projectNamed("web")).empty(); }));

  moveProjectsFolder(*model, other);
  scan();
  EXPECT_EQ(ids(model->projects.get()), std::vector<std::string>{(other / "gamma").string()});
  EXPECT_EQ(ids(model->runningProjects()), std::vector<std::string>{web.string()});
  ASSERT_TRUE(model->project(web.string()));
  model->select(ProjectFilter::running);
  EXPECT_EQ(ids(model->filteredProjects()), std::vector<std::string>{web.string()});
  EXPECT_EQ(model->derived().filterCounts.at(ProjectFilter::running), 1);
  EXPECT_EQ(model->emptyState(), std::nullopt);
  ASSERT_EQ(model->pinnedEntries().size(), 1u);
  EXPECT_EQ(model->pinnedEntries()[0].title, "Stop web");
  EXPECT_TRUE(writtenSnapshot().running.empty());
  scan();  // a second scan of the new folder keeps it too
  EXPECT_EQ(ids(model->runningProjects()), std::vector<std::string>{web.string()});

  // The project is no longer in the scanned list, so it is looked up by id through the model,
  // which still knows it while it runs.
  blockOn(model->stop(*model->project(web.string())));
  EXPECT_TRUE(model->runningProjects().empty());
  EXPECT_TRUE(model->filteredProjects().empty());
  EXPECT_FALSE(model->project(web.string()));
  EXPECT_TRUE(model->pinnedEntries().empty());
}

TEST_F(ScanTests, ScanningManyProjectsLeavesTheMainLoopAnswering) {
  for (int index = 0; index < 300; ++index) addFrontend("p" + std::to_string(index));
  makeModel();
  using Clock = std::chrono::steady_clock;
  int idleRunsWhileScanning = 0;
  auto last = Clock::now();
  Clock::duration longestGap{};
  // Returning true keeps the idle handler installed, so it runs again whenever the loop has
  // nothing more urgent. Long gaps between two runs mean the loop was held up.
  auto ticking = Glib::signal_idle().connect([&] {
    auto now = Clock::now();
    longestGap = std::max(longestGap, now - last);
    last = now;
    if (model->isScanning.get()) ++idleRunsWhileScanning;
    return true;
  });
  auto scanning = model->refresh();
  EXPECT_TRUE(model->isScanning.get()) << "the scan ran inline on the main thread";
  ASSERT_TRUE(eventually([&] { return scanning.isDone(); }));
  ticking.disconnect();
  EXPECT_GT(idleRunsWhileScanning, 0);
  EXPECT_EQ(model->projects.get().size(), 300u);
  RecordProperty("longestMainLoopGapMs",
                 static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(longestGap).count()));
}

// Stages everything in the repository, so files meant to stay uncommitted must be written after
// the last commit. The name goes unquoted into a shell command and must be one plain word.
void commit(const std::filesystem::path& repo, const std::string& name) {
  std::ofstream(repo / name) << name;
  gitQuietly(repo, "add -A && git commit -qm " + name);
}

// A clone of a new bare remote, with one pushed commit.
std::filesystem::path clonedRepository(const TempDir& dir, const std::string& name) {
  gitQuietly(dir.path(), "init -q --bare " + name + ".git && git clone -q " + name + ".git work/" + name);
  auto repo = dir / "work" / name;
  commit(repo, "first");
  // Setting the upstream gives later commits something to be ahead of or behind.
  gitQuietly(repo, "push -q -u origin main");
  return repo;
}

TEST(GitBadges, RepositoriesOfAProjectAreSummedAndAProjectWithoutOneHasNone) {
  TempDir dir;
  auto one = clonedRepository(dir, "one");
  commit(one, "ahead");
  for (auto name : {"a", "b", "c"}) std::ofstream(one / name) << name;
  auto two = clonedRepository(dir, "two");
  gitQuietly(dir.path(), "clone -q two.git pusher");
  for (auto name : {"p1", "p2", "p3", "p4"}) commit(dir / "pusher", name);
  gitQuietly(dir / "pusher", "push -q");
  // Fetching without merging leaves the four pushed commits counted as behind.
  gitQuietly(two, "fetch -q");
  for (auto name : {"d", "e"}) std::ofstream(two / name) << name;
  auto plain = dir.makeFolder("plain");

  std::vector<Project> projects = {{"/work", "work", dir / "work", {}}, {"/plain", "plain", plain, {}}};
  auto found = blockOn(GitBadgeCollector::repositories(projects));
  auto badges = blockOn(GitBadgeCollector::collect(GitService(), projects, found));
  ASSERT_EQ(badges.size(), 1u);
  // The badge adds up both repositories: 3 + 2 = 5 uncommitted files, 1 commit ahead from the
  // first, 4 behind from the second.
  EXPECT_EQ(badges.at("/work"), (GitBadge{5, 1, 4, 2, 2}));
  EXPECT_FALSE(badges.at("/work").isClean());
}

}  // namespace
}  // namespace quor::test
