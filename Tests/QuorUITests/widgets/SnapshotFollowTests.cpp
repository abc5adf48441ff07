// A widget follows the application's snapshot file: a replaced, rewritten or removed file
// shows, and a support folder that appears later is picked up.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>

#include "QuorUITests/widgets/WidgetSupport.hpp"
#include "widgets/TimelineHost.hpp"

namespace quor::test {
namespace {

class SnapshotFollowTest : public WidgetTest {
 protected:
  // Whether the open task count comes to show `count`: the wait has the room a busy machine
  // needs, and ends as soon as it shows.
  bool showsCount(int count) {
    return waitUntil([&] { return findLabel(window->view(), std::to_string(count)) != nullptr; });
  }
};

TEST_F(SnapshotFollowTest, AnEditOfTheSnapshotShows) {
  publish(withOpenCount(1));
  open(WidgetKind::tasks, WidgetFamily::systemMedium);
  ASSERT_TRUE(showsCount(1));

  // The application's write: a new file renamed over the old one.
  publish(withOpenCount(2));
  EXPECT_TRUE(showsCount(2));

  // A file rewritten in place.
  std::ofstream(support / "widget-snapshot.json") << withOpenCount(3).encoded();
  EXPECT_TRUE(showsCount(3));

  // A burst of writes ends on the last one.
  for (int count = 10; count <= 20; ++count) publish(withOpenCount(count));
  EXPECT_TRUE(showsCount(20));

  // No file and a broken file are the empty snapshot, never a failure.
  std::filesystem::remove(support / "widget-snapshot.json");
  EXPECT_TRUE(waitUntil([&] { return findLabel(window->view(), "Add tasks to your projects in Brantic"); }));
  support.write("widget-snapshot.json", "{\"tasks\": [");
  publish(withOpenCount(4));
  EXPECT_TRUE(showsCount(4));
}

TEST_F(SnapshotFollowTest, OtherFilesOfTheFolderCostNoReload) {
  int deliveries = 0;
  TimelineHost host(false, [&](const SnapshotEntry&) { ++deliveries; });
  EXPECT_EQ(deliveries, 1) << "the first timeline at start";
  support.write("settings.json", "{}");
  support.write("tasks.json", "[]");
  waitUntil([] { return false; }, 2 * static_cast<int>(TimelineHost::settleTime.count()) + 100);
  EXPECT_EQ(deliveries, 1);
  publish(WidgetSnapshot{});
  publish(withOpenCount(1));
  EXPECT_TRUE(waitUntil([&] { return deliveries == 2; }));
  waitUntil([] { return false; }, 2 * static_cast<int>(TimelineHost::settleTime.count()));
  EXPECT_EQ(deliveries, 2) << "two quick writes, one read";
}

TEST_F(SnapshotFollowTest, ASupportFolderCreatedLaterIsFollowed) {
  const auto later = support / "not-yet";
  setenv("QuorSupportDir", later.c_str(), 1);
  open(WidgetKind::quickLaunch, WidgetFamily::systemSmall);
  EXPECT_NE(findLabel(window->view(), "No pins yet"), nullptr);
  SharedContainer::write(withPins({{"/p/shop", "Shop"}}), later);
  // GLib looks for a watched folder that is missing every few seconds.
  EXPECT_TRUE(waitUntil([&] { return findLabel(window->view(), "Shop") != nullptr; }, 30000));
}

}  // namespace
}  // namespace quor::test
