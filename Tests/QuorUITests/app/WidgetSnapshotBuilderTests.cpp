/*
 * Checks how the widget's snapshot is built from service states, projects, pinned ids and stored
 * tasks. Each test feeds one builder call and compares whole rows, so order, ports and folder
 * names count as much as which rows appear. The task store works on a file in a temporary folder,
 * declared before it so that the folder is destroyed after it.
 */
#include <gtest/gtest.h>

#include "QuorUI/app/WidgetSnapshotBuilder.hpp"
#include "Support/TestEnvironment.hpp"

namespace quor {
namespace {

Project named(const std::string& id, const std::string& name) { return Project{id, name, id, {}}; }

// Capitals sort before small letters, so "Zeta" comes before "alpha". Beta's two rows share a name
// and fall back to the kind, backend first. A starting service counts as running, a failed one
// does not, and "/gone" drops out because no project has that id. The last name mixes a decomposed
// and a composed accent and is shown as it was written.
TEST(WidgetSnapshotRows, RunningRowsSortByComposedNameThenKindAndSkipUnknownOrInactive) {
  std::vector<Project> projects = {named("/b", "Beta"), named("/a", "Alpha"), named("/z", "Zeta"),
                                   named("/l", "alpha"), named("/e", "e\u0301t\u00e9")};
  ProcessManager::States states = {
      {{"/b", ServiceKind::frontend, "/b"}, ServiceState::running(5173)},
      {{"/b", ServiceKind::backend, "/b"}, ServiceState::starting()},
      {{"/a", ServiceKind::app, "/a"}, ServiceState::running()},
      {{"/l", ServiceKind::app, "/l"}, ServiceState::running()},
      {{"/z", ServiceKind::app, "/z"}, ServiceState::running()},
      {{"/z", ServiceKind::docker, "/z"}, ServiceState::failed("Exited with code 1")},
      {{"/e", ServiceKind::app, "/e"}, ServiceState::running()},
      {{"/gone", ServiceKind::app, "/gone"}, ServiceState::running()},
  };
  test::TempDir dir;
  TaskStore tasks(dir / "tasks.json");
  auto snapshot = WidgetSnapshotBuilder::build(states, projects, {}, tasks);
  std::vector<WidgetSnapshot::Running> expected = {
      {"Alpha", ServiceKind::app, std::nullopt},     {"Beta", ServiceKind::backend, std::nullopt},
      {"Beta", ServiceKind::frontend, 5173},         {"Zeta", ServiceKind::app, std::nullopt},
      {"alpha", ServiceKind::app, std::nullopt},     {"e\u0301t\u00e9", ServiceKind::app, std::nullopt},
  };
  EXPECT_EQ(snapshot.running, expected);
}

// Only active services count when deciding whether a folder name is needed. Two docker services of
// "vote" are active, so they become "result" and "worker"; the failed "db" has no row. "shop" has
// two app services, but one is stopped, so the other needs no folder name.
TEST(WidgetSnapshotRows, ServicesOfOneProjectAndKindAreNamedByTheirFolderAndRunningPinsSaySo) {
  std::vector<Project> projects = {named("/vote", "vote"), named("/shop", "shop"), named("/blog", "blog")};
  ProcessManager::States states = {
      {{"/vote", ServiceKind::docker, "/vote/worker"}, ServiceState::running()},
      {{"/vote", ServiceKind::docker, "/vote/result"}, ServiceState::starting()},
      {{"/vote", ServiceKind::docker, "/vote/db"}, ServiceState::failed("Exited with code 1")},
      {{"/vote", ServiceKind::frontend, "/vote/web"}, ServiceState::running(8080)},
      {{"/shop", ServiceKind::app, "/shop/api"}, ServiceState::running(3000)},
      {{"/shop", ServiceKind::app, "/shop/admin"}, ServiceState::stopped()},
  };
  test::TempDir dir;
  TaskStore tasks(dir / "tasks.json");
  auto snapshot = WidgetSnapshotBuilder::build(states, projects, {"/shop", "/blog", "/vote"}, tasks);
  std::vector<WidgetSnapshot::Running> expected = {
      {"shop", ServiceKind::app, 3000},
      {"vote", ServiceKind::docker, std::nullopt, "result"},
      {"vote", ServiceKind::docker, std::nullopt, "worker"},
      {"vote", ServiceKind::frontend, 8080},
  };
  EXPECT_EQ(snapshot.running, expected);
  // Pins follow the order of the ids passed in, not the names. "blog" has no service and keeps the
  // default, not running.
  std::vector<WidgetSnapshot::PinnedProject> pins = {{"/shop", "shop", true}, {"/blog", "blog"}, {"/vote", "vote", true}};
  EXPECT_EQ(snapshot.pinned, pins);
}

// The unknown "/x" and the second "/b" are dropped from the pins without disturbing the order of
// the rest.
TEST(WidgetSnapshotRows, PinsKeepTheirOrderOnceEachAndTasksShowFiveOfEach) {
  test::TempDir dir;
  TaskStore tasks(dir / "tasks.json");
  for (int index = 0; index < 15; ++index) {
    auto task = tasks.add("t" + std::to_string(index), "", "/a", "A");
    // Tasks t0 to t6 are done at rising times, 1000 to 1006, which leaves t7 to t14 open.
    if (index < 7) tasks.setDone(task.id, true, Timestamp{1000.0 + index});
  }
  auto snapshot = WidgetSnapshotBuilder::build({}, {named("/a", "A"), named("/b", "B")}, {"/b", "/x", "/a", "/b"}, tasks);
  std::vector<WidgetSnapshot::PinnedProject> pins = {{"/b", "B"}, {"/a", "A"}};
  EXPECT_EQ(snapshot.pinned, pins);
  std::vector<std::string> titles;
  for (const auto& row : snapshot.tasks) titles.push_back(row.title + (row.done ? "+" : ""));
  // Done tasks come first, the latest at the top, so t1 and t0 fall off. Open tasks keep the order
  // they were added in.
  std::vector<std::string> expected = {"t6+", "t5+", "t4+", "t3+", "t2+", "t7", "t8", "t9", "t10", "t11"};
  EXPECT_EQ(titles, expected);
  // The count covers all eight open tasks, not just the five that have rows.
  EXPECT_EQ(snapshot.openTaskCount, 8);
}

}  // namespace
}  // namespace quor
