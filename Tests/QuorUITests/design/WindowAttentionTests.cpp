// Never-ending motions rest while the user is away from the window and wake on their return.
#include <gtest/gtest.h>
#include <gtkmm/box.h>

#include "DesignTestSupport.hpp"
#include "QuorKit/MainThread.hpp"
#include "QuorUI/design/MotionDrift.hpp"
#include "QuorUI/design/WindowAttention.hpp"

namespace quor {
namespace {

using test::DesignTest;
using test::ThemedWindow;

// Real key presses and focus changes wake a window: these run alone, so no other test's window
// takes the focus meanwhile.
class WindowAttentionTest : public DesignTest {};

TEST_F(WindowAttentionTest, RestsAfterQuietAndWakesAtTheNextKey) {
  Gtk::Box content;
  ThemedWindow shown(content);
  WindowAttention attention(shown.window(), 300);
  EXPECT_FALSE(attention.resting.get());
  ASSERT_TRUE(test::waitFor([&] { return attention.resting.get(); }, 3000));
  ASSERT_TRUE(test::pressKey(shown.window(), "shift"));
  EXPECT_TRUE(test::waitFor([&] { return !attention.resting.get(); }, 3000));
  // Quiet again: it rests again.
  EXPECT_TRUE(test::waitFor([&] { return attention.resting.get(); }, 3000));
}

TEST_F(WindowAttentionTest, ADriftRestsWhileTheUserIsAwayAndCatchesUpOnTheirReturn) {
  Gtk::Box row;
  Gtk::Box moving;
  moving.set_size_request(20, 20);
  row.append(moving);
  int reports = 0;
  double last = 0;
  MotionDrift drift(moving, 4000, ADW_LINEAR, 0, 1, [] { return 0.01; }, [&](double value) {
    ++reports;
    last = value;
  });
  ThemedWindow shown(row);
  ASSERT_TRUE(test::waitFor([&] { return reports > 3; }));
  auto& resting = shown.context().attention().resting;
  resting.set(true);
  MainThread::iterateUntil([] { return false; }, MotionDrift::beatMs);
  const int atRest = reports;
  const double restedAt = last;
  MainThread::iterateUntil([] { return false; }, 3 * MotionDrift::beatMs);
  EXPECT_EQ(reports, atRest);
  resting.set(false);
  EXPECT_TRUE(test::waitFor([&] { return reports > atRest; }));
  // Where the drift would be by now, not where it stopped.
  EXPECT_GT(last, restedAt + 0.05);
}

}  // namespace
}  // namespace quor
