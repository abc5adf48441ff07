// The detail page's AI inspector: a column the user resizes between 320 and 520 points by its
// handle, opening at 380 and keeping its width while the page lives. Under Xvfb with the real
// model; the drag is the handle's own gesture, driven through its signals.
#include <gtest/gtest.h>


#include <cmath>
#include <cstdlib>
#include <limits>

#include "QuorUITests/app/AppModelFixture.hpp"
#include "QuorUITests/browser/BrowserTestSupport.hpp"
#include "QuorUITests/design/DesignTestSupport.hpp"
#include "QuorUI/browser/AIPanelColumn.hpp"
#include "QuorUI/browser/InspectorSplit.hpp"
#include "QuorUI/browser/SegmentedPicker.hpp"
#include "QuorUI/browser/ProjectDetailView.hpp"

namespace quor {
namespace {

TEST(AIPanelColumn, AWantedWidthStaysBetween320And520) {
  const std::vector<std::pair<double, double>> cases{
      {0, 320},   {319.5, 320}, {320, 320}, {380, 380}, {451.25, 451.25},
      {520, 520}, {520.5, 520}, {4000, 520}, {-std::numeric_limits<double>::infinity(), 320},
      {std::numeric_limits<double>::infinity(), 520}, {std::nan(""), 380}};
  for (const auto& [wanted, width] : cases) EXPECT_EQ(AIPanelColumn::clampWidth(wanted), width) << wanted;
}

// The inspector takes its chosen width while the page keeps 400 beside it; with less room it
// gives way down to 320, then the page narrows.
TEST(InspectorSplit, TheInspectorGivesWayToThePageDownToItsLeastWidth) {
  struct Case {
    int width, chosen, shown;
  };
  const Case cases[] = {
      {1040, 380, 380},  // the detail column of a 1280 window
      {780, 380, 380},   // exactly 400 left for the page
      {760, 380, 360},   //
      {720, 380, 320},   // the window at its narrowest
      {600, 380, 320},   // never under its least width
      {1040, 520, 520},  //
      {860, 520, 460},   //
  };
  for (const Case& each : cases)
    EXPECT_EQ(InspectorSplit::inspectorWidth(each.width, each.chosen, 320, 400), each.shown) << each.width;
}

// Segments keep 12 on each side where they can; with less room they give it up evenly, then
// the widest titles give way first.
TEST(SegmentedPicker, SegmentsGiveUpTheirSideRoomBeforeTheirTitles) {
  const std::vector<int> least{30, 30, 30}, ideal{60, 40, 80};
  struct Case {
    int width;
    std::vector<int> widths;
  };
  const Case cases[] = {
      {400, {76, 56, 96}},  // 180 of titles, 16 more each, 8 between
      {240, {76, 56, 96}},  // more room than it asks for: no more than 16 each
      {218, {70, 50, 90}},  // 30 of side room, 10 each
      {188, {60, 40, 80}},  // none left
      {158, {55, 40, 55}},  // 30 short: the two widest titles give way
      {98, {30, 30, 30}},   // every title at its least
  };
  for (const Case& each : cases)
    EXPECT_EQ(SegmentedPicker::squeezedWidths(least, ideal, each.width, 4, 8), each.widths) << each.width;
}

// Segments that do not fit side by side go onto the row below, as many on a row as fit whole;
// one wider than the whole row has a row of its own.
TEST(SegmentedPicker, SegmentsThatDoNotFitGoOntoTheRowBelow) {
  const std::vector<int> ideal{60, 40, 80};
  struct Case {
    int width;
    std::vector<std::size_t> starts;
  };
  const Case cases[] = {
      {400, {0}},        // room to spare
      {188, {0}},        // exactly the three and the spaces between
      {187, {0, 2}},     // the third goes below
      {104, {0, 2}},     // the first two still fit together
      {103, {0, 1, 2}},  // one a row
      {50, {0, 1, 2}},   // each wider than the row alone
  };
  for (const Case& each : cases) EXPECT_EQ(SegmentedPicker::rowStarts(ideal, each.width, 4), each.starts) << each.width;
}

class DetailInspector : public test::AppModelFixture {
 protected:
  static void SetUpTestSuite() { test::initGtk(); }

  void drag(AIPanelColumn& inspector, double dx) {
    auto gesture = inspector.handleDrag();
    g_signal_emit_by_name(gesture->gobj(), "drag-begin", 3.0, 200.0);
    g_signal_emit_by_name(gesture->gobj(), "drag-update", dx, 0.0);
    g_signal_emit_by_name(gesture->gobj(), "drag-end", dx, 0.0);
  }

  // The scanned project "shop", its AI panel asked for.
  Project shopWithItsPanelOpen() {
    addFrontend("shop");
    makeModel();
    scan();
    const Project shop = projectNamed("shop");
    model->aiPanelProjectID.set(shop.id);
    return shop;
  }

  // The column's whole width, its hairline border included.
  static bool shownAt(AIPanelColumn& inspector, int width) {
    return test::eventually([&] {
      graphene_rect_t bounds{};
      return gtk_widget_compute_bounds(GTK_WIDGET(inspector.gobj()), GTK_WIDGET(inspector.gobj()), &bounds) &&
             std::lround(bounds.size.width) == width;
    }, 5000);
  }
};

TEST_F(DetailInspector, TheHandleResizesTheInspectorWithinItsBoundsAndThePageKeepsTheWidth) {
  addFrontend("shop");
  makeModel();
  scan();
  const Project shop = projectNamed("shop");
  model->page.set(AppPage::project(shop.id));
  for (AppearanceMode appearance : {AppearanceMode::light, AppearanceMode::dark}) {
    model->aiPanelProjectID.set(shop.id);
    ProjectDetailView page(*model, shop, {});
    test::BrowserWindow window(page, 1200, 700, appearance);
    AIPanelColumn& inspector = page.inspector();
    ASSERT_TRUE(page.showsInspector());
    EXPECT_TRUE(shownAt(inspector, 380));

    drag(inspector, -70);  // the handle is on the leading edge: leftwards widens
    EXPECT_EQ(inspector.width(), 450);
    EXPECT_TRUE(shownAt(inspector, 450));
    window.shoot(std::string("detail-inspector-450-") + (appearance == AppearanceMode::light ? "light" : "dark"));

    drag(inspector, -400);
    EXPECT_EQ(inspector.width(), 520);
    EXPECT_TRUE(shownAt(inspector, 520));
    drag(inspector, 500);
    EXPECT_EQ(inspector.width(), 320);
    EXPECT_TRUE(shownAt(inspector, 320));

    // Hidden and shown again on the same page, it keeps the width it was given; the page
    // widens its insets and tile again while it closes, and tightens them as it opens.
    drag(inspector, -90);
    g_signal_emit_by_name(page.aiPill()->button().gobj(), "clicked");  // "Hide AI"
    EXPECT_FALSE(model->aiPanelProjectID.get());
    EXPECT_FALSE(page.showsInspector());
    EXPECT_TRUE(test::eventually([&] {
      return page.inspectorReveal().get_width() == 0 && page.tile().size() == 88 && page.tightening() == 0;
    }, 5000));
    g_signal_emit_by_name(page.aiPill()->button().gobj(), "clicked");  // "Ask AI"
    EXPECT_TRUE(shownAt(inspector, 410));
    EXPECT_TRUE(test::eventually([&] {
      return page.inspectorReveal().get_width() == 410 && std::abs(page.tile().size() - 64) < 0.01;
    }, 5000));
    // The page gives up its own width, never the inspector's.
    window.window().set_default_size(900, 700);
    EXPECT_TRUE(test::eventually([&] { return window.window().get_width() == 900; }, 5000));
    EXPECT_TRUE(shownAt(inspector, 410));
  }
  // A new page opens at the ideal width again.
  ProjectDetailView again(*model, shop, {});
  EXPECT_EQ(again.inspector().width(), AIPanelColumn::idealWidth);
}

// In the detail column of a window at its narrowest (720 of 960) the open inspector takes its
// least width and the page the rest: the window keeps its width and every tab shows whole.
TEST_F(DetailInspector, AtTheWindowsNarrowestTheInspectorNarrowsThePageNotTheWindow) {
  const Project shop = shopWithItsPanelOpen();
  ProjectDetailView page(*model, shop, {});
  test::BrowserWindow window(page, 720, 640);
  AIPanelColumn& inspector = page.inspector();
  EXPECT_TRUE(shownAt(inspector, 320));
  window.settle();
  EXPECT_EQ(window.window().get_width(), 720);
  EXPECT_EQ(inspector.width(), AIPanelColumn::idealWidth) << "the chosen width is kept for a wider window";
  auto& picker = page.tabPicker();
  for (std::size_t index = 0; index < picker.size(); ++index) {
    graphene_rect_t segment{};
    ASSERT_TRUE(gtk_widget_compute_bounds(GTK_WIDGET(picker.segment(index).gobj()), GTK_WIDGET(page.scroller().gobj()), &segment));
    EXPECT_LE(segment.origin.x + segment.size.width, page.scroller().get_width()) << index;
    auto* title = dynamic_cast<Gtk::Label*>(picker.segment(index).get_child());
    ASSERT_NE(title, nullptr);
    EXPECT_FALSE(pango_layout_is_ellipsized(title->get_layout()->gobj())) << title->get_text();
  }
  // A wider window gives the inspector its chosen width again.
  window.window().set_default_size(1100, 640);
  EXPECT_TRUE(shownAt(inspector, 380));
}

TEST_F(DetailInspector, ARealPointerDragOnTheLeadingEdgeResizesTheInspectorUpToItsBound) {
  const Project shop = shopWithItsPanelOpen();
  ProjectDetailView page(*model, shop, {});
  test::BrowserWindow window(page, 1200, 700);
  AIPanelColumn& inspector = page.inspector();
  ASSERT_TRUE(shownAt(inspector, 380));
  window.settle();
  const std::string xWindow = test::xWindowOf(window.window());

  // Presses 2 points inside the inspector's leading edge and moves the pointer sideways.
  const auto dragBy = [&](int width, int dx) {
    const int edge = 1200 - width + 2, y = 350;
    EXPECT_EQ(page.pick(edge, y, Gtk::PickFlags::DEFAULT), &inspector.handle());
    const auto at = [&](int x) { return " mousemove --window " + xWindow + " " + std::to_string(x) + " " + std::to_string(y); };
    // Other tests share the display: the window comes to the top before the pointer goes down.
    const std::string drag = "xdotool windowraise " + xWindow + at(edge) + " mousedown 1" +
                             at(edge + dx / 2) + at(edge + dx) + " mouseup 1";
    ASSERT_EQ(std::system(drag.c_str()), 0);
  };
  dragBy(380, -60);
  EXPECT_TRUE(shownAt(inspector, 440));
  dragBy(440, -300);
  EXPECT_TRUE(shownAt(inspector, 520));
}

}  // namespace
}  // namespace quor
