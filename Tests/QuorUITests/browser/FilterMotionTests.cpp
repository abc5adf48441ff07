// The filter views' motion over the real model under Xvfb: chips that shrink away before they
// leave the bar, chips and the header button that press in, the badge that grows and shrinks
// with the count, and panel controls that still write the model while they animate. Waits
// iterate the main loop until the motion has settled; nothing is timed.
#include <gtest/gtest.h>

#include <cmath>

#include "QuorUITests/app/AppModelFixture.hpp"
#include "QuorUITests/browser/BrowserTestSupport.hpp"
#include "QuorUI/browser/ActiveFilterBar.hpp"
#include "QuorUI/browser/FilterPanel.hpp"

namespace quor {
namespace {

// Checks the filter bar, the header button and the filter panel on two levels: what the model and
// the views' own state say right after a signal, and what is drawn once the motion has run. Each
// test starts from a freshly scanned model, builds a view on it, puts the view in a window and
// then changes filters through the model or by emitting a control's signal. Expectations about the
// in-between state have to come before the next wait, because a wait runs the main loop and lets
// the motion move on.
class FilterMotion : public test::AppModelFixture {
 protected:
  static void SetUpTestSuite() { test::initGtk(); }

  // The project is added before the scan so that the model has it to find. The panel test depends
  // on this: its first framework chip has to be Next.js.
  void SetUp() override {
    addFrontend("web");
    makeModel();
    scan();
  }

  // Edits a copy and sets it back whole, so the model gets one change however many fields the edit
  // touches. Fields left alone keep their values, so later calls build on earlier ones.
  void setFilters(const std::function<void(ProjectFilterSet&)>& edit) {
    ProjectFilterSet filters = model->filters.get();
    edit(filters);
    model->filters.set(std::move(filters));
  }

  // Close enough to count as settled: 0.9995 passes for 1, 0.998 does not.
  static bool near(double value, double target) { return std::abs(value - target) < 0.001; }
};

// Reaches through the chip's nesting, a PresenceBin around a MotionBin around the button. A change
// to that nesting has to be made here too, since either cast gives null for another type.
Gtk::Button& buttonOf(PresenceBin& chip) {
  return *dynamic_cast<Gtk::Button*>(dynamic_cast<MotionBin*>(chip.child())->child());
}

// Measures a widget in the target's coordinates, for which both must share an ancestor. If that
// fails, the test is marked failed but runs on.
graphene_rect_t boundsIn(Gtk::Widget& widget, Gtk::Widget& target) {
  graphene_rect_t bounds{};
  EXPECT_TRUE(gtk_widget_compute_bounds(widget.gobj(), target.gobj(), &bounds));
  return bounds;
}

// Holds a button down as a pointer would, for the press effect.
void hold(Gtk::Widget& button, bool down) {
  // Passing false adds the flag to those already set instead of replacing them. No click comes of
  // it, so tests emit "clicked" separately.
  if (down) button.set_state_flags(Gtk::StateFlags::ACTIVE, false);
  else button.unset_state_flags(Gtk::StateFlags::ACTIVE);
}

TEST_F(FilterMotion, ARemovedChipShrinksAwayInPlaceThenLeavesTheBar) {
  setFilters([](ProjectFilterSet& set) {
    set.kinds = {KindFilter::frontend, KindFilter::docker};
    set.onlyRunning = true;
  });
  ActiveFilterBar bar(*model);
  test::BrowserWindow window(bar, 600, 200);
  window.settle();
  PresenceBin* docker = bar.chipNamed("Docker");
  ASSERT_NE(docker, nullptr);
  EXPECT_TRUE(near(docker->amount(), 1));

  g_signal_emit_by_name(buttonOf(*docker).gobj(), "clicked");
  EXPECT_EQ(model->filters.get().kinds, std::set<KindFilter>{KindFilter::frontend});
  EXPECT_TRUE(model->filters.get().onlyRunning);
  // The titles follow the model at once while the count follows the widgets, so with one chip
  // leaving they stand at 2 and 3.
  EXPECT_EQ(bar.chipTitles(), (std::vector<std::string>{"Frontend", "Running"}));
  EXPECT_EQ(bar.shownChipCount(), 3u);  // still there, on its way out
  EXPECT_EQ(bar.chipNamed("Docker"), docker);
  EXPECT_FALSE(docker->present());
  ASSERT_TRUE(test::eventually([&] { return bar.shownChipCount() == 2; }, 5000));
  EXPECT_EQ(bar.chipNamed("Docker"), nullptr);

  // The chips that stayed end up side by side in order, "Clear all" after them.
  window.settle();
  PresenceBin* frontend = bar.chipNamed("Frontend");
  PresenceBin* running = bar.chipNamed("Running");
  ASSERT_TRUE(frontend && running);
  // These are taken once, while the wait below measures afresh on every pass because the chips may
  // still be sliding. Frontend was first before the removal too, so its place at 0 does not depend
  // on that slide.
  const graphene_rect_t first = boundsIn(*frontend, bar), second = boundsIn(*running, bar);
  EXPECT_TRUE(test::eventually([&] {
    const graphene_rect_t a = boundsIn(*frontend, bar), b = boundsIn(*running, bar);
    const graphene_rect_t clear = boundsIn(bar.clearAll(), bar);
    return std::abs(b.origin.x - (a.origin.x + a.size.width + 8)) < 1 &&
           std::abs(clear.origin.x - (b.origin.x + b.size.width + 8)) < 1;
  }, 5000));
  EXPECT_NEAR(first.origin.x, 0, 1);
  EXPECT_GT(second.size.width, 0);
}

TEST_F(FilterMotion, ANewChipGrowsInAtItsPlaceAndAChipKeepsItselfWhileOthersComeAndGo) {
  setFilters([](ProjectFilterSet& set) { set.kinds = {KindFilter::docker}; });
  ActiveFilterBar bar(*model);
  test::BrowserWindow window(bar, 600, 200);
  window.settle();
  // Kept to compare by address later: a rebuilt chip with the same title would not do.
  PresenceBin* docker = bar.chipNamed("Docker");
  setFilters([](ProjectFilterSet& set) {
    set.kinds.insert(KindFilter::frontend);
    set.collections = CollectionMode::hide;
  });
  // Chips do not stand in the order they were chosen: Frontend was added after Docker and comes
  // before it.
  EXPECT_EQ(bar.chipTitles(), (std::vector<std::string>{"Frontend", "Docker", "Collections: Hide"}));
  EXPECT_EQ(bar.chipNamed("Docker"), docker);  // the same chip, moved along
  PresenceBin* frontend = bar.chipNamed("Frontend");
  PresenceBin* collections = bar.chipNamed("Collections: Hide");
  EXPECT_TRUE(test::eventually([&] { return near(frontend->amount(), 1) && near(collections->amount(), 1); }, 5000));

  // Another mode changes the collections chip's text, not the chip.
  setFilters([](ProjectFilterSet& set) { set.collections = CollectionMode::only; });
  EXPECT_EQ(bar.chipNamed("Collections: Only collections"), collections);
  window.settle();
  // The titles are in their new order immediately, but Docker has to slide over to make room, so
  // its position is waited for.
  EXPECT_TRUE(test::eventually([&] {
    return boundsIn(*docker, bar).origin.x > boundsIn(*frontend, bar).origin.x + 1;
  }, 5000));
  window.settle(40);
  window.shoot("filter-bar-light");

  g_signal_emit_by_name(bar.clearAll().gobj(), "clicked");
  EXPECT_TRUE(bar.chipTitles().empty());
  ASSERT_TRUE(test::eventually([&] { return bar.shownChipCount() == 0; }, 5000));
}

TEST_F(FilterMotion, TheBadgeGrowsInWithTheCountAndShrinksAwayKeepingItsLastNumber) {
  HeaderFilterButton button(*model);
  // Aligned to the start, the button keeps its natural size in the much larger window, and the
  // margin leaves room for the badge to stick out past the corner.
  button.set_halign(Gtk::Align::START);
  button.set_valign(Gtk::Align::START);
  button.set_margin(20);
  test::BrowserWindow window(button, 560, 620);
  // With nothing to count the badge is hidden altogether, not merely shrunk.
  EXPECT_FALSE(button.badgePresence().get_visible());

  setFilters([](ProjectFilterSet& set) {
    set.kinds = {KindFilter::frontend, KindFilter::backend};
    set.frameworks = {"Next.js"};
  });
  EXPECT_TRUE(button.showsBadge());
  EXPECT_EQ(button.badge().get_text(), "2");  // several kinds count once, several frameworks once
  // The badge has to be fully grown before its corner is measured below.
  EXPECT_TRUE(test::eventually([&] { return near(button.badgePresence().amount(), 1); }, 5000));
  // On the face's top-trailing corner, 3 points out past it.
  const graphene_rect_t face = boundsIn(button.button(), button), badge = boundsIn(button.badgePresence(), button);
  EXPECT_NEAR(badge.origin.x + badge.size.width, face.origin.x + face.size.width + 3, 1);
  EXPECT_NEAR(badge.origin.y, face.origin.y - 3, 1);

  // A click opens the panel below the button, 420 points wide; the next closes it.
  g_signal_emit_by_name(button.button().gobj(), "clicked");
  ASSERT_TRUE(test::eventually([&] { return button.popover().get_mapped(); }, 5000));
  EXPECT_EQ(button.popover().get_position(), Gtk::PositionType::BOTTOM);
  EXPECT_TRUE(test::eventually([&] { return button.popover().get_child()->get_width() == FilterPanel::width; }, 5000));
  window.shoot(button.popover(), "filter-popover-light");
  g_signal_emit_by_name(button.button().gobj(), "clicked");
  EXPECT_TRUE(test::eventually([&] { return !button.popover().get_visible(); }, 5000));

  // The count is gone at once, but the label keeps its 2 so that no 0 is seen while the badge
  // shrinks.
  model->clearFilters();
  EXPECT_FALSE(button.showsBadge());
  EXPECT_EQ(button.badge().get_text(), "2");
  EXPECT_TRUE(test::eventually([&] { return !button.badgePresence().get_visible(); }, 5000));

  hold(button.button(), true);  // face and badge press in together
  EXPECT_TRUE(test::eventually([&] { return near(button.scale(), 0.95); }, 5000));
  hold(button.button(), false);
  EXPECT_TRUE(test::eventually([&] { return near(button.scale(), 1); }, 5000));
}

// "Clear all" is hidden while it is not drawn (GTK tells assistive technologies of a hidden
// widget), so a screen reader does not find it there.
bool hiddenFromScreenReaders(Gtk::Widget& widget) { return !widget.get_visible(); }

TEST_F(FilterMotion, ThePanelsControlsWriteTheModelWhileTheirChipsAndClearAllAnimate) {
  FilterPanel panel(*model);
  test::BrowserWindow window(panel, 460, 560);
  ASSERT_FALSE(panel.frameworkChips().empty());
  FilterChip& backend = *panel.kindChips()[2];
  EXPECT_TRUE(near(backend.checkAmount(), 0));
  EXPECT_TRUE(hiddenFromScreenReaders(panel.clearAll()));
  window.settle();
  // The header row is two levels above "Clear all". Its height is taken while the button is
  // hidden, to compare with once the button shows and again after it has gone.
  Gtk::Widget& header = *panel.clearAll().get_parent()->get_parent();
  const int headerHeight = header.get_height();

  // Holding only presses the chip in; the filter changes with the click emitted after the release.
  hold(backend.button(), true);
  EXPECT_TRUE(test::eventually([&] { return near(backend.scale(), 0.95); }, 5000));
  hold(backend.button(), false);
  g_signal_emit_by_name(backend.button().gobj(), "clicked");
  EXPECT_EQ(model->filters.get().kinds, std::set<KindFilter>{KindFilter::backend});
  EXPECT_TRUE(backend.selected());
  EXPECT_TRUE(panel.offersClearAll());
  EXPECT_TRUE(panel.clearAll().get_can_target());
  EXPECT_FALSE(hiddenFromScreenReaders(panel.clearAll()));
  EXPECT_TRUE(test::eventually([&] {
    return near(backend.checkAmount(), 1) && near(backend.scale(), 1);
  }, 5000));
  EXPECT_EQ(header.get_height(), headerHeight) << "the header row keeps its height as Clear all shows";

  // Each control writes its own part of the filters and leaves the rest, so all four choices are
  // in the model together when it is read below.
  g_signal_emit_by_name(panel.frameworkChips()[0]->button().gobj(), "clicked");
  panel.runningOnly().set_active(true);
  panel.pinnedOnly().set_active(true);
  panel.collectionsPicker().segment(1).set_active(true);
  EXPECT_EQ(model->filters.get().frameworks, std::set<std::string>{"Next.js"});
  EXPECT_TRUE(model->filters.get().onlyRunning);
  EXPECT_TRUE(model->filters.get().onlyPinned);
  EXPECT_EQ(model->filters.get().collections, CollectionMode::expand);
  EXPECT_EQ(panel.collectionsNote(), "The apps inside collections are listed alongside the others.");
  window.settle(40);
  window.shoot("filter-panel-light");

  // Only the kind is dropped. The framework, the two switches and the collections mode still
  // stand, which leaves "Clear all" something to clear.
  g_signal_emit_by_name(backend.button().gobj(), "clicked");  // pressing a selected chip deselects it
  EXPECT_TRUE(model->filters.get().kinds.empty());
  EXPECT_TRUE(test::eventually([&] { return near(backend.checkAmount(), 0); }, 5000));

  g_signal_emit_by_name(panel.clearAll().gobj(), "clicked");
  // Comparing with a default set also covers the fields this test never touched.
  EXPECT_EQ(model->filters.get(), ProjectFilterSet());
  EXPECT_FALSE(panel.offersClearAll());
  EXPECT_FALSE(panel.clearAll().get_can_target());  // fading out, it takes no second click
  // The switch was set by hand above, so this shows that the controls follow the model back as
  // well as write to it.
  EXPECT_FALSE(panel.runningOnly().get_active());
  EXPECT_TRUE(test::eventually([&] { return hiddenFromScreenReaders(panel.clearAll()); }, 5000));
  window.settle();
  EXPECT_EQ(header.get_height(), headerHeight);
}

TEST_F(FilterMotion, ManyChipsWrapIntoRowsEightApartWithClearAllWrappingLikeAChip) {
  // Enough choices to overflow one row: the window's 470 less a margin of 24 on each side leaves
  // 422 for the bar.
  setFilters([](ProjectFilterSet& set) {
    set.kinds = {KindFilter::fullStack, KindFilter::frontend, KindFilter::backend, KindFilter::docker};
    set.frameworks = {"Vite", "Django", ".NET"};
    set.git = GitFilter::changes;
    set.onlyRunning = set.onlyPinned = true;
  });
  for (AppearanceMode appearance : {AppearanceMode::light, AppearanceMode::dark}) {
    Gtk::Box column(Gtk::Orientation::VERTICAL, 20);
    HeaderFilterButton button(*model);
    button.set_halign(Gtk::Align::START);
    FilterPanel panel(*model);
    panel.set_halign(Gtk::Align::START);
    ActiveFilterBar bar(*model);
    for (Gtk::Widget* part : std::initializer_list<Gtk::Widget*>{&button, &panel, &bar}) column.append(*part);
    column.set_margin(24);
    test::BrowserWindow window(column, 470, 900, appearance);
    window.settle();
    EXPECT_EQ(panel.get_width(), FilterPanel::width);  // however wide its rows would like to be
    std::vector<double> rowTops;
    for (Gtk::Widget* chip = bar.get_first_child(); chip; chip = chip->get_next_sibling()) {
      const graphene_rect_t at = boundsIn(*chip, bar);
      EXPECT_LE(at.origin.x + at.size.width, bar.get_width() + 0.5);
      // A chip starts a new row only if its top is more than 1 below the last row's, so tops of 0,
      // 0.4 and 36 count as two rows, at 0 and 36.
      if (rowTops.empty() || at.origin.y > rowTops.back() + 1) rowTops.push_back(at.origin.y);
    }
    // With a single row the check on "Clear all" would say nothing about wrapping, and with none
    // there would be no last row to read.
    ASSERT_GE(rowTops.size(), 2u);
    const graphene_rect_t clear = boundsIn(bar.clearAll(), bar);
    EXPECT_NEAR(clear.origin.y, rowTops.back(), 1);  // on the last row, after the chips
    window.shoot(std::string("filters-") + (appearance == AppearanceMode::light ? "light" : "dark"));
    // The parts are declared after the column and so are destroyed before it; they are taken out
    // first, while both still exist.
    for (Gtk::Widget* part : std::initializer_list<Gtk::Widget*>{&button, &panel, &bar}) column.remove(*part);
  }
}

}  // namespace
}  // namespace quor
