// The flow container as GTK sees it: height for a width, and where the children end up.
#include <gtest/gtest.h>
#include <gtkmm.h>
#include <gtkmm/init.h>

#include "QuorKit/MainThread.hpp"
#include "QuorUI/browser/FlowLayout.hpp"

namespace quor {
namespace {

// Each test gets a fresh container of three 40 by 20 boxes with a spacing of 8, so a row of n
// boxes is 40n + 8(n - 1) wide.
class FlowLayoutTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    ASSERT_TRUE(gtk_init_check()) << "no display: run GUI tests under xvfb-run";
    Gtk::init_gtkmm_internals();
  }

  FlowLayoutTest() {
    for (auto& box : boxes) {
      box.set_size_request(40, 20);
      flow.append(box);
    }
  }

  // Passing -1 proposes no width, which leaves all the boxes in one row.
  int heightFor(int width) {
    int minimum = 0, natural = 0, minimumBaseline = -1, naturalBaseline = -1;
    flow.measure(Gtk::Orientation::VERTICAL, width, minimum, natural, minimumBaseline, naturalBaseline);
    return natural;
  }

  FlowContainer flow{8};
  Gtk::Box boxes[3];
};

TEST_F(FlowLayoutTest, AsksForAsManyRowsAsTheWidthNeeds) {
  EXPECT_EQ(heightFor(-1), 20);
  EXPECT_EQ(heightFor(136), 20);
  // One short of 136 wraps the third box: 20 + 8 + 20 = 48. Below 88 two boxes no longer fit side
  // by side, giving 3 * 20 + 2 * 8 = 76.
  EXPECT_EQ(heightFor(135), 48);
  EXPECT_EQ(heightFor(87), 76);
  int minimum = 0, natural = 0, minimumBaseline = -1, naturalBaseline = -1;
  flow.measure(Gtk::Orientation::HORIZONTAL, -1, minimum, natural, minimumBaseline, naturalBaseline);
  EXPECT_EQ(minimum, 40);
  EXPECT_EQ(natural, 136);
}

TEST_F(FlowLayoutTest, PlacesWrappedChildrenAtTheLeadingEdgeOfTheNextRow) {
  Gtk::Window window;
  // A width of 100 holds two boxes (88) but not three (136).
  window.set_default_size(100, 200);
  flow.set_valign(Gtk::Align::START);
  window.set_child(flow);
  window.present();
  // Positions can be read only after layout has given the boxes a size.
  ASSERT_TRUE(MainThread::iterateUntil([&] { return boxes[2].get_height() == 20; }, 5000));
  double x = -1, y = -1;
  ASSERT_TRUE(boxes[1].translate_coordinates(flow, 0, 0, x, y));
  EXPECT_EQ(x, 48);
  EXPECT_EQ(y, 0);
  ASSERT_TRUE(boxes[2].translate_coordinates(flow, 0, 0, x, y));
  EXPECT_EQ(x, 0);
  EXPECT_EQ(y, 28);
  // The container is a fixture member and outlives this local window, so it is detached first.
  window.unset_child();
  window.hide();
}

}  // namespace
}  // namespace quor
