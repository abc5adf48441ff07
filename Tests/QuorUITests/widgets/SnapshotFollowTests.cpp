// A widget follows the application's snapshot file: a replaced, rewritten or removed file
// shows within a second, and a support folder that appears later is picked up.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>

#include "QuorUITests/widgets/WidgetSupport.hpp"
#include "widgets/TimelineHost.hpp"

namespace quor::test {
namespace {

class SnapshotFollowTest : public WidgetTest {
 protected:
  // Whether the open task count shows `count` within `limit` of now.
  bool showsCountWithin(int count, std::chrono::milliseconds limit) {
    return waitUntil([&] { return findLabel(window->view(), std::to_string(count)) != nullptr; },
                     static_cast<int>(limit.count()));
  }
};

TEST_F(SnapshotFollowTest, AnEditOfTheSnapshotShowsWithinASecond) {
  publish(withOpenCount(1));
  open(WidgetKind::tasks, WidgetFamily::systemMedium);
  ASSERT_TRUE(showsCountWithin(1, std::chrono::milliseconds(100)));

  // The application's write: a new file renamed over the old one.
  publish(withOpenCount(2));
  EXPECT_TRUE(showsCountWithin(2, std::chrono::seconds(1)));

  // A file rewritten in place.
  std::ofstream(support / "widget-snapshot.json") << withOpenCount(3).encoded();
  EXPECT_TRUE(showsCountWithin(3, std::chrono::seconds(1)));

  // A burst of writes ends on the last one.
  for (int count = 10; count <= 20; ++count) publish(withOpenCount(count));
  EXPECT_TRUE(showsCountWithin(20, std::chrono::seconds(1)));

  // No file and a broken file are the empty snapshot, never a failure.
  std::filesystem::remove(support / "widget-snapshot.json");
  EXPECT_TRUE(waitUntil([&] { return findLabel(window->view(), "Add tasks to your projects in Brantic"); }, 1000));
  support.write("widget-snapshot.json", "{\"tasks\": [");
  publish(withOpenCount(4));
  EXPECT_TRUE(showsCountWithin(4, std::chrono::seconds(1)));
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
  EXPECT_TRUE(waitUntil([&] { return deliveries == 2; }, 1000));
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
  EXPECT_TRUE(waitUntil([&] { return findLabel(window->view(), "Shop") != nullptr; }, 10000));
}

}  // namespace
}  // namespace quor::test
