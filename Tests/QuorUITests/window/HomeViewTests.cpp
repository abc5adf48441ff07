// The home page's list section in the real main window over real scans: the lazy card rows,
// the header's filter button, the filter bar and the folders view.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>

#include "QuorUI/browser/CollectionCard.hpp"
#include "QuorUI/browser/FolderOutlineView.hpp"
#include "QuorUI/browser/ProjectCard.hpp"
#include "QuorUI/design/EmptyStateView.hpp"
#include "QuorUI/design/Pill.hpp"
#include "QuorUI/design/ThemeRoot.hpp"
#include "QuorUI/window/CTAShelf.hpp"
#include "QuorUI/window/HomeView.hpp"
#include "QuorUI/window/MainWindow.hpp"
#include "QuorUI/window/ShelfCard.hpp"
#include "QuorUITests/browser/BrowserTestSupport.hpp"
#include "QuorUITests/app/AppModelFixture.hpp"
#include "QuorUITests/window/ViewTestSupport.hpp"

namespace quor::test {
namespace {

class HomeViewTest : public AppModelFixture {
 public:
  static void SetUpTestSuite() { ViewTest::SetUpTestSuite(); }

 protected:
  // The frontends p000, p001, ... and a Python backend "api".
  void addProjects(int frontends) {
    for (int index = 0; index < frontends; ++index) {
      char name[16];
      std::snprintf(name, sizeof name, "p%03d", index);
      addFrontend(name);
    }
    root.write("api/pyproject.toml", "[project]\nname='api'\ndependencies=['fastapi']\n");
  }

  // The window on the scanned model, its home page laid out and drawn.
  HomeView& open() {
    themeRoot = std::make_unique<ThemeRoot>();
    window = std::make_unique<MainWindow>(*model, *themeRoot);
    window->set_default_size(1300, 900);
    window->present();
    EXPECT_TRUE(waitUntil([&] { return window->get_mapped(); }));
    return settledHome();
  }

  // GTK keeps a window within its monitor: on a display smaller than the size asked for, the
  // window is as large as the display.
  std::pair<int, int> fittingSize(int width, int height) {
    auto monitor = window->get_display()->get_monitor_at_surface(window->get_surface());
    Gdk::Rectangle screen;
    monitor->get_geometry(screen);
    return {std::min(width, screen.get_width()), std::min(height, screen.get_height())};
  }

  // Runs `check` with the window at 960 x 640, 1280 x 800 and 1920 x 1080 (as the display allows),
  // each once the page has taken it.
  void atEachSize(HomeView& home, const std::function<void()>& check) {
    // What the window's frame takes of the size asked for.
    int askedWidth = 0, askedHeight = 0;
    window->get_default_size(askedWidth, askedHeight);
    const int frame = askedWidth - window->get_width();
    for (const auto& [asked, askedTall] : {std::pair{960, 640}, std::pair{1280, 800}, std::pair{1920, 1080}}) {
      const auto [width, height] = fittingSize(asked, askedTall);
      SCOPED_TRACE(width);
      window->set_default_size(width, height);
      ASSERT_TRUE(waitUntil([&] {
        waitForFrames(home, 1);
        return window->get_width() == width - frame;
      }));
      waitForFrames(home, 2);
      check();
    }
  }

  // The window at its smallest, until the grid has one column and `settled` holds.
  bool narrowest(HomeView& home, const std::function<bool()>& settled) {
    window->set_default_size(960, 640);
    const bool done = waitUntil([&] {
      waitForFrames(home, 1);
      return home.rows().columns() == 1 && settled();
    });
    waitForFrames(home, 3);
    return done;
  }

  // Lets the page follow the model and draw, as the main loop does.
  HomeView& settledHome() {
    waitUntil([&] { return false; }, 50);
    window->syncNow();
    auto* home = dynamic_cast<HomeView*>(window->page());
    EXPECT_NE(home, nullptr);
    waitForFrames(*home, 4);
    return *home;
  }

  // Until the page shows cards of exactly these projects, in this order.
  bool showsCards(HomeView& home, const std::vector<std::string>& names) {
    return waitUntil([&] { return shownNames(home) == names; });
  }

  static std::vector<std::string> shownNames(HomeView& home) {
    std::vector<std::string> names;
    collectCards(home.rows(), names);
    return names;
  }

  // The names on the project cards below `widget`, in the order they are laid out.
  static void collectCards(Gtk::Widget& widget, std::vector<std::string>& names) {
    if (auto* label = dynamic_cast<Gtk::Label*>(&widget); label && label->has_css_class("quor-card-name"))
      names.push_back(label->get_text());
    for (auto* child = widget.get_first_child(); child; child = child->get_next_sibling()) collectCards(*child, names);
  }

  void TearDown() override {
    if (window) window->hide();
    window.reset();
  }

  std::unique_ptr<ThemeRoot> themeRoot;
  std::unique_ptr<MainWindow> window;
};

TEST_F(HomeViewTest, TheGridMakesCardsOnlyForTheRowsOnScreen) {
  addProjects(299);
  makeModel();
  scan();
  auto& home = open();
  ASSERT_EQ(home.rows().cellCount(), 300u);
  ASSERT_TRUE(waitUntil([&] { return !shownNames(home).empty(); }));
  waitForFrames(home, 4);
  const std::size_t made = home.rows().cardsMade();
  EXPECT_EQ(shownNames(home).size(), made);
  EXPECT_LT(made, 40u);
  EXPECT_EQ(shownNames(home).front(), "api");

  // Scrolled to the end, the last rows get their cards and the first ones give theirs up.
  auto adjustment = home.scroller().get_vadjustment();
  ASSERT_TRUE(waitUntil([&] {
    adjustment->set_value(adjustment->get_upper() - adjustment->get_page_size());
    waitForFrames(home, 2);
    const auto names = shownNames(home);
    return !names.empty() && names.back() == "p298";
  }));
  EXPECT_TRUE(waitUntil([&] {
    const auto names = shownNames(home);
    return std::count(names.begin(), names.end(), "api") == 0;
  }));
  EXPECT_LT(home.rows().cardsMade(), 80u);
  if (const auto folder = shotsFolder(); !folder.empty()) {
    waitForFrames(*window, 20);
    EXPECT_TRUE(screenshot(*window, folder / "home-scrolled-to-the-end.png"));
  }
}

// A search or a rescan that shortens the list far under where the grid was scrolled shows the
// cards of the new list, and never asks for cards of the old one.
TEST_F(HomeViewTest, AShorterListWhileScrolledFarDownShowsItsCards) {
  addProjects(599);
  makeModel();
  scan();
  auto& home = open();
  auto adjustment = home.scroller().get_vadjustment();
  ASSERT_TRUE(waitUntil([&] {
    adjustment->set_value(adjustment->get_upper() - adjustment->get_page_size());
    waitForFrames(home, 2);
    const auto names = shownNames(home);
    return !names.empty() && names.back() == "p598";
  }));
  // The jump made cards only for the rows it ended near, not for those it passed.
  EXPECT_LT(home.rows().cardsMade(), 80u);
  // Typed a key at a time, as a person does.
  for (const char* typed : {"p", "p0", "p00"}) {
    model->searchText.set(typed);
    window->syncNow();
    waitForFrames(home, 2);
  }
  EXPECT_TRUE(showsCards(home, {"p000", "p001", "p002", "p003", "p004", "p005", "p006", "p007", "p008", "p009"}))
      << shownNames(home).size() << " cards shown";
}

TEST_F(HomeViewTest, ACardsOwnChangesKeepEveryCard) {
  addProjects(5);
  makeModel();
  scan();
  auto& home = open();
  ASSERT_TRUE(showsCards(home, {"api", "p000", "p001", "p002", "p003", "p004"}));
  const std::size_t made = home.rows().cardsMade();
  ASSERT_EQ(made, 6u);
  // Pinning changes the pinned shelf and the card's pin, not the list of cards.
  model->togglePin(projectNamed("p002"));
  model->gitBadges.set({{projectNamed("p003").id, GitBadge{}}});
  settledHome();
  EXPECT_EQ(home.rows().cardsMade(), made);

  // A project gone from the list regroups the rows.
  model->searchText.set("p00");
  EXPECT_TRUE(showsCards(home, {"p000", "p001", "p002", "p003", "p004"}));
  EXPECT_EQ(home.rows().cellCount(), 5u);
}

TEST_F(HomeViewTest, TheColumnsFollowTheWidth) {
  addProjects(7);
  makeModel();
  scan();
  auto& home = open();
  const int wide = home.rows().columns();
  const int expected = CardColumns::of(home.rows().list().get_width() - 64).columns;
  EXPECT_EQ(wide, expected);
  EXPECT_GE(wide, 2);
  window->set_default_size(760, 900);
  ASSERT_TRUE(waitUntil([&] {
    waitForFrames(home, 1);
    return home.rows().columns() < wide;
  }));
  const CardColumns::Layout layout = CardColumns::of(home.rows().list().get_width() - 64);
  EXPECT_EQ(home.rows().columns(), layout.columns);
  // The cards are made anew for the new rows, each as wide as a column.
  ASSERT_TRUE(waitUntil([&] {
    waitForFrames(home, 1);
    auto* card = findFirst<ProjectCard>(home.rows());
    return card && card->get_width() == layout.cellWidth;
  }));
}

TEST_F(HomeViewTest, SixSkeletonsStandInWhileTheFirstScanRuns) {
  addProjects(2);
  makeModel();
  auto scanning = model->refresh();
  ASSERT_TRUE(model->isScanning.get());
  // The window builds its page at once, before the scan can end.
  themeRoot = std::make_unique<ThemeRoot>();
  window = std::make_unique<MainWindow>(*model, *themeRoot);
  auto* home = dynamic_cast<HomeView*>(window->page());
  ASSERT_NE(home, nullptr);
  EXPECT_TRUE(home->showsSkeletons());
  EXPECT_EQ(home->rows().cellCount(), 6u);
  EXPECT_TRUE(home->scanningBanner().get_parent()->get_visible());
  window->present();
  blockOn(std::move(scanning));
  EXPECT_TRUE(showsCards(*home, {"api", "p000", "p001"}));
  EXPECT_FALSE(home->showsSkeletons());
}

// The window may be built before the first scan even starts: until a scan has been applied
// the page says it is looking, never "0 projects", an empty state or a call to action.
TEST_F(HomeViewTest, BeforeTheFirstScanEndsThePageNeverShowsAnEmptyState) {
  makeModel();
  ASSERT_FALSE(model->isScanning.get());
  EXPECT_EQ(model->emptyState(), std::nullopt);
  EXPECT_TRUE(model->visibleCTAs().empty());
  auto& home = open();
  EXPECT_TRUE(home.showsSkeletons());
  EXPECT_EQ(home.listContent(), nullptr);
  EXPECT_TRUE(home.scanningBanner().get_parent()->get_visible());
  ASSERT_NE(home.greeting(), nullptr);
  EXPECT_EQ(home.greeting()->subtitleLine().get_text(), "Looking for projects…");
  // The scan finds nothing: now, and only now, the page is empty.
  scan();
  EXPECT_EQ(model->emptyState(), EmptyStateKind::noProjects);
  EXPECT_TRUE(waitUntil([&] {
    auto& after = settledHome();
    return !after.showsSkeletons() && dynamic_cast<EmptyStateView*>(after.listContent()) != nullptr;
  }));
  EXPECT_FALSE(model->visibleCTAs().empty());
}

TEST_F(HomeViewTest, TheHeaderLeadsWithTheViewToggleTheFilterButtonAndRescan) {
  addProjects(1);
  makeModel();
  scan();
  auto& home = open();
  auto* leading = home.header().bar().get_start_widget();
  ASSERT_NE(leading, nullptr);
  std::vector<Gtk::Widget*> controls;
  for (auto* child = leading->get_first_child(); child; child = child->get_next_sibling()) controls.push_back(child);
  ASSERT_EQ(controls.size(), 3u);
  EXPECT_EQ(controls[0], &home.viewModeToggle());
  EXPECT_EQ(controls[1], &home.filterButton());
  EXPECT_EQ(controls[2]->get_tooltip_text(), "Scan for projects again");
  EXPECT_FALSE(home.filterButton().popover().get_visible());
}

TEST_F(HomeViewTest, APanelFilterBringsTheFilterBarUnderTheSectionTitle) {
  addProjects(2);
  makeModel();
  scan();
  auto& home = open();
  EXPECT_FALSE(home.filterBarReveal().get_reveal_child());
  EXPECT_FALSE(home.filterBarReveal().get_visible());

  model->filters.modify([](ProjectFilterSet& filters) { filters.kinds.insert(KindFilter::backend); });
  ASSERT_TRUE(waitUntil([&] { return home.filterBarReveal().get_reveal_child(); }));
  EXPECT_TRUE(home.filterBarReveal().get_visible());
  EXPECT_EQ(home.filterBar().chipTitles(), std::vector<std::string>{"Backend"});
  EXPECT_EQ(home.filterButton().badge().get_text(), "1");
  EXPECT_TRUE(showsCards(home, {"api"}));

  model->clearFilters();
  ASSERT_TRUE(waitUntil([&] { return !home.filterBarReveal().get_visible(); }));
  EXPECT_FALSE(home.filterBarReveal().get_reveal_child());
  EXPECT_TRUE(showsCards(home, {"api", "p000", "p001"}));
}

TEST_F(HomeViewTest, TheFoldersViewShowsTheOutlineAndFlatRowsWhileTheListIsNarrowed) {
  addProjects(2);
  makeModel();
  scan();
  auto& home = open();
  const auto shown = [&]<class View>(View*& view) {
    return waitUntil([&] { return (view = dynamic_cast<View*>(home.listContent())) != nullptr; });
  };
  model->setViewMode(ViewMode::folders);
  FolderOutlineView* outline = nullptr;
  ASSERT_TRUE(shown(outline));
  EXPECT_EQ(home.rows().cellCount(), 0u);
  ASSERT_TRUE(waitUntil([&] { return outline->loaded(); }));
  EXPECT_EQ(outline->rows().size(), 3u);

  model->searchText.set("p001");
  FilteredFolderRows* flat = nullptr;
  ASSERT_TRUE(shown(flat));
  ASSERT_EQ(flat->rows().size(), 1u);
  EXPECT_EQ(flat->rows()[0]->entry().name, "p001");

  // The filter panel narrows the flat rows too.
  model->searchText.set("");
  model->filters.modify([](ProjectFilterSet& filters) { filters.kinds.insert(KindFilter::backend); });
  ASSERT_TRUE(waitUntil([&] {
    flat = dynamic_cast<FilteredFolderRows*>(home.listContent());
    return flat && flat->rows().size() == 1 && flat->rows()[0]->entry().name == "api";
  }));

  model->clearFilters();
  ASSERT_TRUE(shown(outline));

  model->setViewMode(ViewMode::cards);
  EXPECT_TRUE(showsCards(home, {"api", "p000", "p001"}));
  EXPECT_EQ(home.listContent(), nullptr);
}

// The empty state the page shows, once it shows one.
EmptyStateView* shownEmptyState(HomeView& home) {
  EmptyStateView* empty = nullptr;
  waitUntil([&] { return (empty = dynamic_cast<EmptyStateView*>(home.listContent())) != nullptr; });
  return empty;
}

std::vector<std::string> pillTitles(Gtk::Widget& root) {
  std::vector<std::string> titles;
  for (auto* pill : findAll<Pill>(root)) titles.push_back(pill->label().shownTitle());
  return titles;
}

// A search typed on one page stays on the others. The list's title says it shows matches; a
// page the search empties names it, says how many projects it hides there (what the sidebar
// counts), follows it as it is typed, and clears the search alone, staying on its page.
TEST_F(HomeViewTest, APageASearchEmptiesNamesTheSearchAndItsWayOutClearsOnlyThat) {
  addProjects(2);
  makeModel();
  scan();
  model->togglePin(projectNamed("p001"));
  auto& home = open();
  EXPECT_NE(findLabel(home, "All Projects"), nullptr);
  model->searchText.set(" p00 ");
  EXPECT_TRUE(showsCards(home, {"p000", "p001"}));
  EXPECT_TRUE(waitUntil([&] { return findLabel(home, "All Projects · matching “p00”") != nullptr; }));

  model->searchText.set("customer");
  model->select(ProjectFilter::pinned);
  auto& pinned = settledHome();
  auto* empty = shownEmptyState(pinned);
  ASSERT_NE(empty, nullptr);
  EXPECT_NE(findLabel(pinned, "Pinned · matching “customer”"), nullptr);
  EXPECT_NE(findLabel(*empty, "No projects match “customer”"), nullptr);
  EXPECT_NE(findLabel(*empty, "The search hides 1 project on this page."), nullptr);
  EXPECT_EQ(window->sidebar().filterCount(ProjectFilter::pinned).get_text(), "1");
  EXPECT_EQ(pillTitles(*empty), std::vector<std::string>{"CLEAR SEARCH"});

  model->searchText.set("customers");
  EXPECT_TRUE(waitUntil([&] { return findLabel(*empty, "No projects match “customers”") != nullptr; }));
  EXPECT_TRUE(waitUntil([&] { return findLabel(pinned, "Pinned · matching “customers”") != nullptr; }));
  click(findAll<Pill>(*empty).front()->button());
  EXPECT_EQ(model->searchText.get(), "");
  EXPECT_EQ(model->filter.get(), ProjectFilter::pinned);
  EXPECT_TRUE(showsCards(pinned, {"p001"}));
  EXPECT_TRUE(waitUntil([&] { return findLabel(pinned, "Pinned · matching “customers”") == nullptr; }));
}

// "Clear filters" stays for what the filter panel empties; a search and the panel together are
// both named, and cleared together.
TEST_F(HomeViewTest, AnEmptyPageNamesTheFiltersAndTheSearchThatEmptiedIt) {
  addProjects(2);
  makeModel();
  scan();
  auto& home = open();
  model->filters.modify([](ProjectFilterSet& filters) { filters.kinds.insert(KindFilter::flutter); });
  auto* empty = shownEmptyState(home);
  ASSERT_NE(empty, nullptr);
  EXPECT_NE(findLabel(*empty, "No matches"), nullptr);
  EXPECT_EQ(pillTitles(*empty), std::vector<std::string>{"CLEAR FILTERS"});

  model->filters.modify([](ProjectFilterSet& filters) { filters.kinds = {KindFilter::backend}; });
  model->searchText.set("p00");
  EXPECT_TRUE(waitUntil([&] { return findLabel(*empty, "No projects match “p00” and the filters") != nullptr; }));
  EXPECT_EQ(pillTitles(*empty), std::vector<std::string>{"CLEAR SEARCH AND FILTERS"});
  click(findAll<Pill>(*empty).front()->button());
  EXPECT_EQ(model->searchText.get(), "");
  EXPECT_FALSE(model->filters.get().isActive());
  EXPECT_TRUE(showsCards(home, {"api", "p000", "p001"}));
}

// The panel's filters changed twice within one frame: the first one's chip and the empty page
// it makes give way before they are ever drawn.
TEST_F(HomeViewTest, FiltersChangedTwiceWithinAFrameShowOnlyTheSecond) {
  addProjects(2);
  makeModel();
  scan();
  auto& home = open();
  model->filters.modify([](ProjectFilterSet& filters) { filters.kinds = {KindFilter::flutter}; });
  ASSERT_NE(shownEmptyState(home), nullptr);

  model->filters.modify([](ProjectFilterSet& filters) { filters.kinds = {KindFilter::backend}; });
  EXPECT_TRUE(showsCards(home, {"api"}));
  waitForFrames(home);
  EXPECT_EQ(home.filterBar().chipTitles(), std::vector<std::string>{"Backend"});
  EXPECT_EQ(home.filterBar().chipNamed("Flutter"), nullptr);
}

// A long display name leaves the projects in sight: the greeting takes at most two lines at
// every window width, and the label, which assistive technologies read, keeps all of it.
TEST_F(HomeViewTest, ALongDisplayNameKeepsTheGreetingWithinTwoLines) {
  const std::string name = "Ada Augusta King-Noel, Countess of Lovelace and Honorary Engineer";
  addProjects(1);
  makeModel();
  model->settings().settings().modify([&](AppSettings& settings) { settings.displayName = name; });
  scan();
  auto& home = open();
  ASSERT_NE(home.greeting(), nullptr);
  Gtk::Label& greeting = home.greeting()->greetingLine();
  atEachSize(home, [&] {
    EXPECT_LE(pango_layout_get_line_count(greeting.get_layout()->gobj()), 2);
    EXPECT_EQ(std::string(greeting.get_text()), model->greeting());
    EXPECT_NE(std::string(greeting.get_text()).find(name), std::string::npos);
  });
}

// Every suggestion shows whole from the narrowest window up: the cards share the row, and those
// that would be narrower than a card can be go on in a line under it, never past the page's edge,
// and no text of theirs is cut.
TEST_F(HomeViewTest, EverySuggestionShowsWholeFromTheNarrowestWindowUp) {
  addProjects(3);
  makeModel();
  scan();
  auto& home = open();
  atEachSize(home, [&] {
    ASSERT_TRUE(waitUntil([&] {
      waitForFrames(home, 1);
      return findAll<CTACardView>(home).size() == 3;
    }));
    auto* shelf = findFirst<CTAShelf>(home);
    ASSERT_NE(shelf, nullptr);
    std::vector<graphene_rect_t> placed;
    for (auto* card : findAll<CTACardView>(*shelf)) {
      graphene_rect_t bounds{};
      ASSERT_TRUE(gtk_widget_compute_bounds(card->Gtk::Widget::gobj(), shelf->Gtk::Widget::gobj(), &bounds));
      EXPECT_GE(bounds.origin.x, 0);
      EXPECT_LE(bounds.origin.x + bounds.size.width, shelf->get_width() + 0.5) << "a card runs past the page";
      EXPECT_GE(bounds.size.width, CTACardView::narrowest);
      for (const auto& other : placed) EXPECT_FALSE(graphene_rect_intersection(&bounds, &other, nullptr));
      placed.push_back(bounds);
      for (auto* label : findAll<Gtk::Label>(*card)) {
        if (!label->get_mapped()) continue;
        int least = 0, natural = 0, ignored = 0;
        label->measure(Gtk::Orientation::VERTICAL, label->get_width(), least, natural, ignored, ignored);
        EXPECT_GE(label->get_height(), least) << label->get_text() << " is cut";
        EXPECT_FALSE(label->get_layout()->is_ellipsized()) << label->get_text();
      }
    }
  });
}

// A shelf card's controls stand at one place on every card, beside the name, whatever the
// name's length: a name too long for the card is cut and the card stays as wide as its shelf
// makes it.
TEST_F(HomeViewTest, AShelfCardKeepsItsControlsInOnePlace) {
  const std::vector<std::string> names{"web", "customer-billing-reconciliation",
                                       "customer-billing-reconciliation-and-the-monthly-ledger-export"};
  for (const auto& name : names) addFrontend(name);
  makeModel();
  scan();
  ShelfRow shelf("Running now");
  std::vector<ShelfCard*> cards;
  std::vector<Pill*> stops;
  for (const auto& name : names) {
    auto& card = *Gtk::make_managed<ShelfCard>(projectNamed(name), [] {});
    card.setDetail("localhost:5173");
    card.addControl(*Gtk::make_managed<Gtk::Button>("Open"));
    stops.push_back(Gtk::make_managed<Pill>("Stop", PillStyle::destructive));
    card.addControl(*stops.back());
    shelf.add(card);
    cards.push_back(&card);
  }
  BrowserWindow window(shelf, 1200, 300);
  window.settle();
  const auto place = [](Gtk::Widget& control, Gtk::Widget& card) {
    double x = 0, y = 0;
    EXPECT_TRUE(control.translate_coordinates(card, 0, 0, x, y));
    return std::pair{card.get_width() - (x + control.get_width()), y};
  };
  for (std::size_t index = 0; index < cards.size(); ++index) {
    SCOPED_TRACE(names[index]);
    ShelfCard& card = *cards[index];
    EXPECT_NEAR(card.get_width(), cards.front()->get_width(), 1) << "the cards share the row";
    EXPECT_EQ(place(*stops[index], card), place(*stops.front(), *cards.front())) << "Stop stands where it does on every card";
    double x = 0, y = 0;
    ASSERT_TRUE(card.controls().translate_coordinates(card, 0, 0, x, y));
    double nameX = 0, nameY = 0;
    ASSERT_TRUE(card.name().translate_coordinates(card, 0, 0, nameX, nameY));
    EXPECT_GE(x, nameX + card.name().get_width()) << "the controls stand beside the name";
    EXPECT_LT(y, nameY + card.name().get_height()) << "the controls stand on the name's line";
    EXPECT_EQ(pango_layout_is_ellipsized(card.name().get_layout()->gobj()), names[index] != "web");
  }
}

// The call-to-action row, the shelves and the grid end at one right edge: cards that fit share
// their row's width. At 1920 px, or as wide as the display allows.
TEST_F(HomeViewTest, TheCallsToActionTheShelvesAndTheGridEndAtOneEdge) {
  const std::vector<std::string> pinned{"web", "customer-billing-reconciliation", "inventory-sync-worker"};
  for (const auto& name : pinned) addFrontend(name);
  addProjects(5);
  makeModel();
  scan();
  model->settings().settings().modify([&](AppSettings& settings) {
    for (const auto& name : pinned) settings.pinnedProjectIDs.push_back(projectNamed(name).id);
  });
  auto& home = open();
  const auto [width, height] = fittingSize(1920, 1080);
  window->set_default_size(width, height);
  const auto rightEdge = [&](Gtk::Widget& widget) {
    double x = 0, y = 0;
    EXPECT_TRUE(widget.translate_coordinates(home, 0, 0, x, y));
    return static_cast<int>(x) + widget.get_width();
  };
  const auto lastEdge = [&](const auto& widgets) {
    int edge = 0;
    for (auto* widget : widgets) edge = std::max(edge, rightEdge(*widget));
    return edge;
  };
  ASSERT_TRUE(waitUntil([&] {
    waitForFrames(home, 1);
    return findAll<ProjectCard>(home.rows()).size() >= 4 && findAll<ShelfCard>(home).size() == pinned.size() &&
           findAll<CTACardView>(home).size() == 3;
  }));
  waitForFrames(home, 3);
  // A card of the grid is drawn lifted under the pointer; its cell stays where it is laid out.
  std::vector<Gtk::Widget*> cells;
  for (auto* card : findAll<ProjectCard>(home.rows())) cells.push_back(card->get_parent());
  const int grid = lastEdge(cells);
  // The grid centres the few pixels its columns cannot share evenly.
  EXPECT_NEAR(lastEdge(findAll<ShelfCard>(home)), grid, 2);
  EXPECT_NEAR(lastEdge(findAll<CTACardView>(home)), grid, 2);
}

// In the smallest window the grid's one column starts at the page's edge, where the greeting
// does, not in the middle of the page.
TEST_F(HomeViewTest, AtTheNarrowestTheGridStartsWhereTheGreetingDoes) {
  addProjects(3);
  makeModel();
  scan();
  auto& home = open();
  // The suggestions take the first screen there: the grid is further down.
  ASSERT_TRUE(narrowest(home, [&] {
    auto adjustment = home.rows().get_vadjustment();
    adjustment->set_value(adjustment->get_upper());
    return findFirst<ProjectCard>(home.rows()) != nullptr;
  }));
  ASSERT_NE(home.greeting(), nullptr);
  const auto leftIn = [&](Gtk::Widget& widget) {
    graphene_rect_t bounds{};
    EXPECT_TRUE(gtk_widget_compute_bounds(widget.gobj(), GTK_WIDGET(home.gobj()), &bounds));
    return bounds.origin.x;
  };
  // A card of the grid is drawn lifted under the pointer; its cell stays where it is laid out.
  auto* cell = findFirst<ProjectCard>(home.rows())->get_parent();
  EXPECT_NEAR(leftIn(*cell), leftIn(home.greeting()->greetingLine()), 1);
}

// A leading row that shows nothing (the scan's banner once the scan has ended) takes no room: with
// the suggestions filling the narrowest window's first screen, the first row of cards below
// them is still near enough to have its cards before it is scrolled to.
TEST_F(HomeViewTest, TheFirstCardsAreMadeAheadWhileTheSuggestionsFillTheScreen) {
  addProjects(3);
  makeModel();
  scan();
  auto& home = open();
  ASSERT_TRUE(narrowest(home, [] { return true; }));
  ASSERT_EQ(home.rows().get_vadjustment()->get_value(), 0);
  graphene_rect_t shelves{};
  ASSERT_TRUE(gtk_widget_compute_bounds(home.shelves().Gtk::Widget::gobj(), home.rows().Gtk::Widget::gobj(), &shelves));
  ASSERT_GE(shelves.origin.y + shelves.size.height, home.rows().get_height()) << "the suggestions end on screen";
  EXPECT_TRUE(waitUntil([&] { return !shownNames(home).empty(); }));
}

// A collection's card and a project's card side by side show their names on one line.
TEST_F(HomeViewTest, ACollectionCardsNameStandsLevelWithItsNeighbours) {
  addProjects(2);
  root.write("tools/cli/Procfile", "web: sleep 600\n");
  root.write("tools/lib/Procfile", "web: sleep 600\n");
  makeModel();
  scan();
  auto& home = open();
  // Cells stay where they are laid out while their cards are drawn lifted.
  const auto top = [&](Gtk::Widget& widget, Gtk::Widget& from) {
    double x = 0, y = -1;
    EXPECT_TRUE(widget.translate_coordinates(from, 0, 0, x, y));
    return y;
  };
  const auto neighbour = [&]() -> ProjectCard* {
    auto* collection = findFirst<CollectionCard>(home.rows());
    if (!collection) return nullptr;
    for (auto* card : findAll<ProjectCard>(home.rows()))
      if (top(*card->get_parent(), home) == top(*collection->get_parent(), home)) return card;
    return nullptr;
  };
  ASSERT_TRUE(waitUntil([&] {
    waitForFrames(home, 1);
    return neighbour() != nullptr;
  }));
  waitForFrames(home, 3);
  auto& collection = *findFirst<CollectionCard>(home.rows());
  auto& project = *neighbour();
  auto* collectionName = findLabel(collection, "tools");
  auto* projectName = findLabel(project, "p001");
  ASSERT_TRUE(collectionName && projectName);
  // From each card's own top: the cells draw their cards moving as they appear.
  EXPECT_EQ(top(*collectionName, collection), top(*projectName, project));
}

}  // namespace
}  // namespace quor::test
