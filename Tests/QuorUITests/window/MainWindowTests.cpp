#include <gtest/gtest.h>

#include "QuorKit/TextCut.hpp"
#include "QuorUI/design/ProfileAvatar.hpp"
#include "QuorUI/design/ThemeRoot.hpp"
#include "QuorUI/settings/SettingsPage.hpp"
#include "QuorUI/tasks/TasksPage.hpp"
#include "QuorUI/window/CTAShelf.hpp"
#include "QuorUI/window/HomeView.hpp"
#include "QuorUI/window/MainWindow.hpp"
#include "QuorUI/window/PageHeading.hpp"
#include "QuorUI/window/RunningShelf.hpp"
#include "QuorUI/window/ShelfCard.hpp"
#include "QuorUITests/design/DesignTestSupport.hpp"
#include "QuorUITests/window/MainWindowFixture.hpp"

namespace quor::test {
namespace {

class MainWindowTest : public MainWindowFixture {
 protected:
  // A scanned model over three projects and a window on it.
  MainWindow& open(const std::string& webCommand = {}) {
    addFrontend("web", webCommand);
    addFrontend("shop");
    root.write("api/pyproject.toml", "[project]\nname='api'\ndependencies=['fastapi']\n");
    makeModel();
    // The first-run walkthrough would cover the window.
    return showWindow(true);
  }
};

TEST_F(MainWindowTest, TheSidebarCountsAndItsFilterRowsSwitchThePage) {
  auto& shown = open();
  auto& sidebar = shown.sidebar();
  EXPECT_EQ(sidebar.filterCount(ProjectFilter::all).get_text(), "3");
  EXPECT_EQ(sidebar.filterCount(ProjectFilter::running).get_text(), "");
  EXPECT_TRUE(sidebar.filterRow(ProjectFilter::all).has_css_class("selected"));
  EXPECT_EQ(shown.pageKey(), "home|All Projects|false");
  auto* home = dynamic_cast<HomeView*>(shown.page());
  ASSERT_NE(home, nullptr);
  ASSERT_NE(home->greeting(), nullptr);
  EXPECT_EQ(home->greeting()->subtitleLine().get_text(), "3 projects");

  click(sidebar.filterRow(ProjectFilter::running));
  settle();
  EXPECT_EQ(shown.pageKey(), "home|Running|false");
  home = dynamic_cast<HomeView*>(shown.page());
  ASSERT_NE(home, nullptr);
  EXPECT_EQ(home->greeting(), nullptr);
  ASSERT_TRUE(home->shownHero());
  EXPECT_EQ(home->shownHero()->title, "Nothing is running");
  EXPECT_TRUE(sidebar.filterRow(ProjectFilter::running).has_css_class("selected"));
  EXPECT_FALSE(sidebar.filterRow(ProjectFilter::all).has_css_class("selected"));

  // The unsaved switch is a new page too, and then no filter row is highlighted.
  model->showOnlyUncommitted.set(true);
  settle();
  EXPECT_EQ(shown.pageKey(), "home|Running|true");
  EXPECT_FALSE(sidebar.filterRow(ProjectFilter::running).has_css_class("selected"));
  EXPECT_EQ(dynamic_cast<HomeView*>(shown.page())->shownHero()->eyebrow, "Git");

  click(sidebar.profileRow());
  settle();
  EXPECT_EQ(model->page.get(), AppPage::settings(SettingsSection::profile));
  EXPECT_TRUE(sidebar.profileRow().has_css_class("selected"));
  EXPECT_NE(dynamic_cast<SettingsPage*>(shown.page()), nullptr);
}

TEST_F(MainWindowTest, APageThatNamesNothingShowsHomeWhileTheModelKeepsIt) {
  auto& shown = open();
  const auto before = shown.page();
  model->page.set(AppPage::project("/nowhere"));
  settle();
  EXPECT_EQ(model->page.get(), AppPage::project("/nowhere"));
  EXPECT_NE(dynamic_cast<HomeView*>(shown.page()), nullptr);
  EXPECT_NE(shown.page(), before);
  EXPECT_TRUE(shown.pageKey().starts_with("project(/nowhere)|All Projects|false"));

  // Setting the page it already has changes nothing.
  const auto current = shown.page();
  model->page.set(AppPage::project("/nowhere"));
  settle();
  EXPECT_EQ(shown.page(), current);
}

TEST_F(MainWindowTest, TheSearchFieldWritesTheModelOnEveryKey) {
  auto& shown = open();
  auto* home = dynamic_cast<HomeView*>(shown.page());
  ASSERT_NE(home, nullptr);
  auto& search = home->searchField();
  EXPECT_FALSE(search.clearButton().get_visible());
  search.entry().set_text("w");
  EXPECT_EQ(model->searchText.get(), "w");
  search.entry().set_text("we");
  EXPECT_EQ(model->searchText.get(), "we");
  EXPECT_TRUE(search.clearButton().get_visible());
  click(search.clearButton());
  EXPECT_EQ(model->searchText.get(), "");
  EXPECT_EQ(search.entry().get_text(), "");
  EXPECT_FALSE(search.clearButton().get_visible());
}

TEST_F(MainWindowTest, TheSetupSheetWinsAndOnlyASheetClosesFromTheScrim) {
  auto& shown = open();
  auto* home = dynamic_cast<HomeView*>(shown.page());
  ASSERT_NE(home, nullptr);
  model->sheet.set(AppSheet::widgetsHowTo());
  settle();
  EXPECT_EQ(shown.modals().presentedKey(), "widgets");
  ASSERT_NE(shown.modals().layer(), nullptr);
  shown.modals().layer()->close();
  EXPECT_EQ(model->sheet.get(), std::nullopt);
  settle();
  EXPECT_FALSE(shown.modals().isOpen() && shown.modals().presentedKey() == "widgets");

  model->sheet.set(AppSheet::addProject(AddProjectMode::clone));
  settle();
  EXPECT_EQ(shown.modals().presentedKey(), "add-clone");

  // A setup asked for while a sheet shows takes its place; the scrim and Escape leave it, since
  // only its own buttons may cancel or end a setup.
  Project project;
  project.id = "/p/api";
  project.name = "api";
  model->setup.set(SetupSession(project, {}));
  settle();
  EXPECT_EQ(shown.modals().presentedKey(), "setup-/p/api");
  shown.modals().layer()->close();
  EXPECT_TRUE(model->setup.get());
}

// The window can always be minimised and closed: its buttons lie above a dialog and above the
// walkthrough, and the page header keeps their room, so its controls neither lie under them nor
// move when a dialog opens.
TEST_F(MainWindowTest, TheWindowsButtonsStayAboveDialogsAndTheWalkthrough) {
  auto& shown = open();
  auto* home = dynamic_cast<HomeView*>(shown.page());
  ASSERT_NE(home, nullptr);
  waitForFrames(shown);
  auto& buttons = shown.windowControls();
  const auto boundsIn = [&](Gtk::Widget& widget) {
    graphene_rect_t bounds{};
    EXPECT_TRUE(gtk_widget_compute_bounds(widget.gobj(), GTK_WIDGET(shown.gobj()), &bounds));
    return bounds;
  };
  const auto reachable = [&] {
    if (!buttons.get_visible() || !buttons.get_mapped()) return false;
    const graphene_rect_t at = boundsIn(buttons);
    Gtk::Widget* hit = shown.pick(at.origin.x + at.size.width / 2, at.origin.y + at.size.height / 2);
    return hit && (hit == &buttons || hit->is_ancestor(buttons));
  };
  EXPECT_TRUE(reachable());
  const graphene_rect_t search = boundsIn(home->searchField());
  EXPECT_LE(search.origin.x + search.size.width + 10, boundsIn(buttons).origin.x) << "the header keeps their room";

  model->sheet.set(AppSheet::addProject(AddProjectMode::newFolder));
  settle();
  waitForFrames(shown);
  ASSERT_TRUE(shown.modals().isOpen());
  EXPECT_TRUE(reachable()) << "above the dialog's scrim";
  EXPECT_EQ(boundsIn(home->searchField()).origin.x, search.origin.x) << "nothing in the header moves";
  model->sheet.set(std::nullopt);
  settle();

  model->settings().settings().modify([](AppSettings& settings) { settings.onboardingCompleted = false; });
  settle();
  ASSERT_NE(shown.onboarding().walkthrough(), nullptr);
  waitForFrames(shown);
  EXPECT_TRUE(reachable()) << "above the walkthrough";
}

// Scrolled content never shows through the header: it has the canvas for a surface, and a
// hairline along its lower edge while content lies under it.
TEST_F(MainWindowTest, ScrolledContentNeverShowsThroughTheHeader) {
  for (int index = 0; index < 6; ++index) {  // full-stack projects: a hero and a grid of cards
    addFrontend("stack" + std::to_string(index) + "/web");
    root.write("stack" + std::to_string(index) + "/api/manage.py", "");
  }
  makeModel();
  auto& shown = showWindow(true);
  shown.set_default_size(1280, 640);
  model->select(ProjectFilter::fullStack);
  settle();
  auto* home = dynamic_cast<HomeView*>(shown.page());
  ASSERT_NE(home, nullptr);
  ASSERT_TRUE(home->shownHero());
  auto& header = home->header();
  waitForFrames(shown, 30);
  graphene_rect_t start{}, centre{};
  ASSERT_TRUE(gtk_widget_compute_bounds(header.bar().get_start_widget()->gobj(), GTK_WIDGET(header.bar().gobj()), &start));
  ASSERT_TRUE(gtk_widget_compute_bounds(header.bar().get_center_widget()->gobj(), GTK_WIDGET(header.bar().gobj()), &centre));
  // Between the leading controls and the title, near the bar's lower edge.
  const int x = int((start.origin.x + start.size.width + centre.origin.x) / 2), y = PageHeader::barHeight - 4;
  const std::string canvas = pixel(header.bar(), x, y);
  EXPECT_FALSE(header.showsHairline());

  auto scrolling = home->scroller().get_vadjustment();
  ASSERT_GT(scrolling->get_upper() - scrolling->get_page_size(), 70);
  scrolling->set_value(70);  // the hero's top under the bar
  waitForFrames(shown);
  EXPECT_EQ(pixel(header.bar(), x, y), canvas);
  EXPECT_TRUE(header.showsHairline());
  scrolling->set_value(0);
  EXPECT_FALSE(header.showsHairline());
}

// At the window's narrowest the search field gives up some of its width before the page title
// is cut, also with a search typed and its clear button showing.
TEST_F(MainWindowTest, AtItsNarrowestTheHeaderTitleStaysWholeWithASearchTyped) {
  auto& shown = open();
  shown.set_default_size(960, 640);
  ASSERT_TRUE(waitUntil([&] {
    waitForFrames(shown, 1);
    return shown.get_width() <= 960;
  }));
  auto* home = dynamic_cast<HomeView*>(shown.page());
  ASSERT_NE(home, nullptr);
  home->searchField().entry().set_text("w");
  waitForFrames(shown);
  ASSERT_TRUE(home->searchField().clearButton().get_mapped());
  auto& title = home->header().titleLabel();
  EXPECT_EQ(title.get_text(), "Projects");
  EXPECT_FALSE(pango_layout_is_ellipsized(title.get_layout()->gobj()));
}

// Every settings section fits the narrowest window: the page gives up its trailing room, the
// window keeps its width.
TEST_F(MainWindowTest, AtItsNarrowestEverySettingsSectionLeavesTheWindowAsWideAsItWas) {
  auto& shown = open();
  shown.set_default_size(960, 640);
  ASSERT_TRUE(waitUntil([&] {
    waitForFrames(shown, 1);
    return shown.get_width() <= 960;
  }));
  const int narrowest = shown.get_width();
  for (const auto section : allCases<SettingsSection>()) {
    model->page.set(AppPage::settings(section));
    waitForFrames(shown, 3);
    EXPECT_EQ(shown.get_width(), narrowest) << rawValue(section);
  }
}

TEST_F(MainWindowTest, CallsToActionDismissForGood) {
  auto& shown = open();
  auto* home = dynamic_cast<HomeView*>(shown.page());
  ASSERT_NE(home, nullptr);
  auto* shelf = findFirst<CTAShelf>(*home);
  ASSERT_NE(shelf, nullptr);
  const auto first = shelf->shown();
  ASSERT_FALSE(first.empty());
  click(shelf->cards().front()->dismissButton());
  settle();
  waitUntil([&] { return shelf->shown() != first; });
  EXPECT_NE(shelf->shown().front(), first.front());
  EXPECT_TRUE(model->currentSettings().dismissedCTAs.contains(std::string(rawValue(first.front()))));
}

TEST_F(MainWindowTest, ARunningProjectShowsOnTheShelfWithItsAddressAndOpensOnItsLogs) {
  auto& shown = open(serverCommand(43117));
  auto* home = dynamic_cast<HomeView*>(shown.page());
  ASSERT_NE(home, nullptr);
  auto* shelf = findFirst<RunningShelf>(*home);
  ASSERT_NE(shelf, nullptr);
  EXPECT_FALSE(shelf->get_visible());
  const auto web = projectNamed("web");
  blockOn(model->toggleRun(web));
  ASSERT_TRUE(eventually([&] { return serviceIs(web, ServiceState::Phase::running); }));
  ASSERT_TRUE(eventually([&] { return findLabel(*shelf, "localhost:43117") != nullptr; }));
  EXPECT_TRUE(shelf->get_visible());
  EXPECT_EQ(home->greeting()->subtitleLine().get_text(), "3 projects · 1 running");
  EXPECT_EQ(shown.sidebar().filterCount(ProjectFilter::running).get_text(), "1");
  auto* card = findFirst<ShelfCard>(shelf->cards());
  ASSERT_NE(card, nullptr);
  EXPECT_TRUE(findLabel(*card, "Open"));
  model->detailTab.set(DetailTab::git);
  card->open();
  EXPECT_EQ(model->page.get(), AppPage::project(web.id));
  EXPECT_EQ(model->detailTab.get(), DetailTab::logs);

  // Back home (a new page), the card leaves once the service has stopped.
  model->page.set(AppPage::home());
  settle();
  home = dynamic_cast<HomeView*>(shown.page());
  ASSERT_NE(home, nullptr);
  shelf = findFirst<RunningShelf>(*home);
  ASSERT_NE(shelf, nullptr);
  EXPECT_TRUE(shelf->get_visible());
  blockOn(model->stop(web));
  EXPECT_TRUE(eventually([&] { return !shelf->get_visible(); }));
}

// A page opened from a control of the page before starts on its title, which is then no stop of
// Tab; one opened from the sidebar leaves the focus there. The window is called after the page.
TEST_F(MainWindowTest, APageOpenedFromThePageBeforeStartsOnItsTitleAndNamesTheWindow) {
  auto& shown = open();
  EXPECT_EQ(shown.get_title(), "Projects \u2013 Brantic");
  auto* home = dynamic_cast<HomeView*>(shown.page());
  ASSERT_NE(home, nullptr);
  ASSERT_TRUE(home->searchField().entry().grab_focus());
  model->page.set(AppPage::project(projectNamed("web").id));
  shown.syncNow();
  auto* heading = dynamic_cast<PageHeading*>(shown.get_focus());
  ASSERT_NE(heading, nullptr) << G_OBJECT_TYPE_NAME(shown.get_focus()->gobj());
  EXPECT_EQ(heading->title(), "web");
  EXPECT_EQ(shown.get_title(), "web \u2013 Brantic");
  ASSERT_TRUE(shown.child_focus(Gtk::DirectionType::TAB_FORWARD));
  EXPECT_NE(shown.get_focus(), heading);
  EXPECT_FALSE(heading->get_focusable());

  auto& sidebarRow = shown.sidebar().filterRow(ProjectFilter::all);
  ASSERT_TRUE(sidebarRow.grab_focus());
  model->page.set(AppPage::tasks());
  shown.syncNow();
  EXPECT_EQ(shown.get_focus(), &sidebarRow);
  EXPECT_EQ(shown.get_title(), "Tasks \u2013 Brantic");
}

// Set to null once the widget is finalized.
void watch(Gtk::Widget* widget, gpointer* slot) {
  *slot = widget->gobj();
  g_object_add_weak_pointer(G_OBJECT(widget->gobj()), slot);
}

TEST_F(MainWindowTest, ANewPageSlidesInAndTheOldOneIsDestroyedOnceItHasLeft) {
  auto& shown = open();
  gpointer home = nullptr;
  watch(shown.page(), &home);
  model->page.set(AppPage::tasks());
  shown.syncNow();
  auto& pages = shown.pages();
  EXPECT_TRUE(pages.transitioning());
  EXPECT_EQ(pages.pageCount(), 2);
  EXPECT_EQ(pages.current(), shown.page());
  EXPECT_NE(findFirst<TasksPage>(*shown.page()), nullptr);
  ASSERT_TRUE(waitUntil([&] { return !pages.transitioning(); }, 5000));
  EXPECT_EQ(pages.pageCount(), 1);
  EXPECT_DOUBLE_EQ(pages.progress(), 1);
  EXPECT_EQ(home, nullptr);
}

TEST_F(MainWindowTest, ASecondSwitchDuringTheTransitionDropsTheFirstPageAtOnce) {
  auto& shown = open();
  gpointer home = nullptr, tasks = nullptr;
  watch(shown.page(), &home);
  model->page.set(AppPage::tasks());
  shown.syncNow();
  watch(shown.page(), &tasks);
  model->page.set(AppPage::ai());
  shown.syncNow();
  auto& pages = shown.pages();
  EXPECT_EQ(pages.pageCount(), 2);
  EXPECT_EQ(static_cast<gpointer>(pages.get_first_child()->gobj()), tasks);
  // The home page is let go at once and goes as soon as the main loop has run.
  EXPECT_TRUE(waitUntil([&] { return home == nullptr; }, 2000));
  // The leaving page stays as long as it is drawn leaving (a slow machine may have ended that).
  if (pages.transitioning()) {
    EXPECT_NE(tasks, nullptr);
  }
  ASSERT_TRUE(waitUntil([&] { return !pages.transitioning(); }, 5000));
  EXPECT_EQ(pages.pageCount(), 1);
  EXPECT_EQ(tasks, nullptr);
  EXPECT_EQ(pages.current(), shown.page());
}

TEST_F(MainWindowTest, TheSidebarHighlightSpringsToTheSelectedRowAndFadesWhereNoneIs) {
  auto& shown = open();
  auto& sidebar = shown.sidebar();
  auto& highlight = sidebar.highlight();
  waitForFrames(shown);
  // Where the highlight rests on a row, in the highlight's own coordinates.
  const auto restsOn = [&](Gtk::Widget& row) {
    graphene_rect_t bounds;
    if (!gtk_widget_compute_bounds(row.gobj(), highlight.gobj(), &bounds)) return false;
    return std::abs(highlight.top() - bounds.origin.y) < 0.01 && std::abs(highlight.height() - bounds.size.height) < 0.01 &&
           std::abs(highlight.opacity() - 1) < 0.01;
  };
  EXPECT_EQ(highlight.selected(), &sidebar.filterRow(ProjectFilter::all));
  EXPECT_TRUE(waitUntil([&] { return restsOn(sidebar.filterRow(ProjectFilter::all)); }, 5000));

  const double before = highlight.top();
  click(sidebar.aiRow());
  EXPECT_EQ(highlight.selected(), &sidebar.aiRow());
  // It leaves from where it was rather than jumping.
  EXPECT_DOUBLE_EQ(highlight.top(), before);
  EXPECT_TRUE(waitUntil([&] { return restsOn(sidebar.aiRow()); }, 5000));
  // A count changes at once and leaves the highlight where it is.
  ASSERT_TRUE(model->addTask("Ship it", "", projectNamed("web")));
  EXPECT_EQ(sidebar.tasksCount().get_text(), "1");
  EXPECT_TRUE(restsOn(sidebar.aiRow()));

  click(sidebar.profileRow());
  EXPECT_EQ(highlight.selected(), nullptr);
  EXPECT_TRUE(waitUntil([&] { return highlight.opacity() < 0.01; }, 5000));
  click(sidebar.filterRow(ProjectFilter::flutter));
  EXPECT_TRUE(waitUntil([&] { return restsOn(sidebar.filterRow(ProjectFilter::flutter)); }, 5000));
}

// The count of the selected sidebar row is small text on the selection's fill: it reads at 4.5:1
// there in every theme, light and dark.
TEST_F(MainWindowTest, TheSelectedRowsCountReadsOnItsHighlightInEveryTheme) {
  auto& shown = open();
  auto& sidebar = shown.sidebar();
  auto& count = sidebar.filterCount(ProjectFilter::all);
  ASSERT_EQ(count.get_text(), "3");
  for (const ThemeID id : {ThemeID::ember, ThemeID::ocean, ThemeID::forest, ThemeID::violet, ThemeID::graphite})
    for (const auto appearance : {AppearanceMode::light, AppearanceMode::dark}) {
      model->setTheme(id);
      model->setAppearance(appearance);
      settle();
      waitForFrames(shown, 5);
      EXPECT_GE(leastTextContrast(count), 4.5) << rawValue(id) << " " << rawValue(appearance);
    }
}

// Every sheet has the same hairline at its edge, light and dark, whatever its content fills
// itself with: the setup sheet's surface as the add-project sheet's canvas.
TEST_F(MainWindowTest, EverySheetHasItsHairlineEdge) {
  auto& shown = open();
  Project project;
  project.id = "/p/api";
  project.name = "api";
  for (const auto appearance : {AppearanceMode::light, AppearanceMode::dark}) {
    model->setAppearance(appearance);
    const std::string line = Theme::resolve(ThemeID::ember, appearance == AppearanceMode::dark).palette.line.hexString();
    for (const bool setup : {false, true}) {
      if (setup) model->setup.set(SetupSession(project, {}));
      else model->sheet.set(AppSheet::addProject(AddProjectMode::newFolder));
      settle();
      ASSERT_NE(shown.modals().layer(), nullptr);
      auto& panel = shown.modals().layer()->panel();
      ASSERT_TRUE(waitUntil([&] { return panel.get_opacity() > 0.999; }, 5000)) << "the sheet never came up";
      std::string edge;
      // The hairline, among the first pixels in from the panel's edge (which its entrance may
      // leave a pixel or two off its box).
      const auto edgeShowsLine = [&] {
        edge.clear();
        for (int inset = 0; inset < 5; ++inset) {
          edge += edgePixel(panel, inset) + " ";
          if (nearColour(edgePixel(panel, inset), line)) return true;
        }
        return false;
      };
      EXPECT_TRUE(waitUntil(edgeShowsLine, 5000)) << (setup ? "setup sheet, " : "add-project sheet, ") << rawValue(appearance)
                                                  << ": " << edge << "where the line is " << line;
      model->setup.set(std::nullopt);
      model->sheet.set(std::nullopt);
      settle();
    }
  }
}

TEST_F(MainWindowTest, LooksRightInEveryFilterLightAndDark) {
  const auto folder = shotsFolder();
  if (folder.empty()) GTEST_SKIP() << "set QUOR_SHOTS_DIR to write screenshots";
  auto& shown = open();
  shown.set_default_size(1400, 900);
  model->settings().settings().modify([](AppSettings& settings) { settings.displayName = "Robin Vale"; });
  model->togglePin(model->projects.get().front());
  for (const auto appearance : {AppearanceMode::light, AppearanceMode::dark}) {
    model->setAppearance(appearance);
    for (const auto& [filter, name] : RawValues<ProjectFilter>::table) {
      model->select(filter);
      settle();
      waitForFrames(shown, 20);
      std::string file = std::string(name) + "-" + std::string(rawValue(appearance)) + ".png";
      std::replace(file.begin(), file.end(), ' ', '-');
      EXPECT_TRUE(screenshot(shown, folder / ("home-" + file)));
    }
    // The unfiltered page narrowed by the filter panel, then in the folders view.
    const std::string mode(rawValue(appearance));
    model->select(ProjectFilter::all);
    model->filters.modify([](ProjectFilterSet& filters) { filters.kinds.insert(KindFilter::frontend); });
    settle();
    waitForFrames(shown, 20);
    EXPECT_TRUE(screenshot(shown, folder / ("home-filtered-" + mode + ".png")));
    model->clearFilters();
    model->setViewMode(ViewMode::folders);
    settle();
    waitForFrames(shown, 20);
    EXPECT_TRUE(screenshot(shown, folder / ("home-folders-" + mode + ".png")));
    model->setViewMode(ViewMode::cards);
    // Halfway through a page switch, and the sidebar's highlight on its way.
    model->page.set(AppPage::tasks());
    shown.syncNow();
    waitUntil([&] { return shown.pages().progress() > 0.4 || !shown.pages().transitioning(); }, 2000);
    EXPECT_TRUE(screenshot(shown, folder / ("switching-" + mode + ".png")));
    // A project page of a later issue: its header with breadcrumbs and its terminal panel.
    model->page.set(AppPage::project(projectNamed("web").id));
    settle();
    waitForFrames(shown, 20);
    EXPECT_TRUE(screenshot(shown, folder / ("project-" + std::string(rawValue(appearance)) + ".png")));
  }
  // One of the other themes, on the home page and a project page.
  model->setTheme(ThemeID::ocean);
  model->setAppearance(AppearanceMode::light);
  model->page.set(AppPage::home());
  settle();
  waitForFrames(shown, 40);
  EXPECT_TRUE(screenshot(shown, folder / "home-ocean-light.png"));
  model->page.set(AppPage::project(projectNamed("web").id));
  settle();
  waitForFrames(shown, 40);
  EXPECT_TRUE(screenshot(shown, folder / "project-ocean-light.png"));
}

// A display name of many kilobytes holding line breaks, as a hand-edited settings file may:
// the sidebar, the greeting and the avatar draw a bounded first part on one line, and the
// settings keep the name whole.
TEST_F(MainWindowTest, AHugeNameIsDrawnAsItsFirstPartOnOneLine) {
  std::string name;
  while (name.size() < 64 * 1024) name += "Ada Lovelace\n";
  makeModel();
  model->settings().settings().modify([&](AppSettings& settings) { settings.displayName = name; });
  auto& shown = showWindow(true);
  settle();
  auto* home = dynamic_cast<HomeView*>(shown.page());
  ASSERT_NE(home, nullptr);
  ASSERT_NE(home->greeting(), nullptr);
  for (const std::string& drawn : {std::string(shown.sidebar().profileName().get_text()),
                                  std::string(home->greeting()->greetingLine().get_text())}) {
    SCOPED_TRACE(drawn.substr(0, 40));
    EXPECT_LE(characterCount(drawn), oneLineCharacters + 20);
    EXPECT_EQ(drawn.find('\n'), std::string::npos);
    EXPECT_TRUE(drawn.ends_with("Lovelace Ada L\u2026"));
  }
  EXPECT_EQ(ProfileAvatar::look(model->currentSettings(), Theme::resolve(ThemeID::ember, false).palette).initials, "AL");
  EXPECT_EQ(model->currentSettings().displayName, name) << "what is stored stays whole";
}

}  // namespace
}  // namespace quor::test
