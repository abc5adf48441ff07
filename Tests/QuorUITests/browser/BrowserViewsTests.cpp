// The browser's views over the real application model and real services, under Xvfb: the
// cards, the run pill, the filter panel and bar, the detail page and its tabs, the collection
// page and the folder outline. With QUOR_BROWSER_SHOTS set, each test also renders its window
// in light and dark into that folder.
#include <gtest/gtest.h>

#include <cstdio>
#include <set>

#include "QuorUITests/app/AppModelFixture.hpp"
#include "QuorUITests/browser/BrowserTestSupport.hpp"
#include "QuorUITests/window/ViewTestSupport.hpp"
#include "QuorUI/browser/ActiveFilterBar.hpp"
#include "QuorUI/browser/CollectionCard.hpp"
#include "QuorUI/browser/CollectionView.hpp"
#include "QuorUI/browser/FilterPanel.hpp"
#include "QuorUI/browser/FolderOutlineView.hpp"
#include "QuorUI/browser/LogPanel.hpp"
#include "QuorUI/browser/ProjectCard.hpp"
#include "QuorUI/browser/ProjectDetailView.hpp"

namespace quor {
namespace {

class BrowserViews : public test::AppModelFixture {
 protected:
  static void SetUpTestSuite() { test::initGtk(); }

  // A full-stack shop whose frontend serves on a port and prints a coloured log, plus a
  // collection "labs" of two apps and a plain folder.
  void makeTree() {
    addFrontend("shop/web", "printf '\\033[36mready\\033[0m in 300ms\\n'; " + serverCommand(5287));
    root.write("shop/api/manage.py", "");
    addFrontend("labs/one");
    addFrontend("labs/two");
    root.makeFolder("notes/drafts");
    makeModel();
    scan();
  }

  Project shop() { return projectNamed("shop"); }
};

TEST_F(BrowserViews, AProjectCardRunsPinsAndOpensItsPage) {
  makeTree();
  ProjectCard card(*model, shop());
  test::BrowserWindow window(card, 520, 300);
  EXPECT_EQ(card.runPill().shape().title, "Run Both");
  EXPECT_FALSE(card.gitBadge().get_visible());  // no repository in the folder
  EXPECT_EQ(card.pinButton().get_tooltip_text(), "Pin to tray and widget");
  g_signal_emit_by_name(card.pinButton().gobj(), "clicked");
  EXPECT_TRUE(model->isPinned(shop()));
  EXPECT_EQ(card.pinButton().get_tooltip_text(), "Unpin");

  model->detailTab.set(DetailTab::terminal);
  card.open();
  EXPECT_EQ(model->page.get(), AppPage::project(shop().id));
  EXPECT_EQ(model->detailTab.get(), DetailTab::overview);

  card.runPill().choose(RunAction::frontend);
  ASSERT_TRUE(test::eventually([&] { return card.runPill().shape().kind == RunPillShape::Kind::stop; }));
  window.shoot("card-light");
}

// A card taller than its content, as an idle card beside a running one in a row of the grid,
// keeps its footer at its bottom edge, level with the footer of the card beside it.
TEST_F(BrowserViews, ACardTallerThanItsContentKeepsItsFooterAtItsBottomEdge) {
  addFrontend("web");
  makeModel();
  scan();
  ProjectCard card(*model, projectNamed("web"));
  test::BrowserWindow window(card, 520, 400);
  window.settle();
  int least = 0, natural = 0, ignored = 0;
  card.measure(Gtk::Orientation::VERTICAL, card.get_width(), least, natural, ignored, ignored);
  ASSERT_GT(card.get_height(), natural + 60) << "the card is no taller than its content";
  for (Gtk::Widget* control : std::initializer_list<Gtk::Widget*>{&card.pinButton(), &card.terminalButton()}) {
    graphene_rect_t bounds{};
    ASSERT_TRUE(gtk_widget_compute_bounds(control->gobj(), card.Gtk::Widget::gobj(), &bounds));
    EXPECT_NEAR(bounds.origin.y + bounds.size.height, card.get_height() - 18, 2);
  }
}

// While "Set up and run" installs the packages, the card says that the project is setting up,
// with Stop at hand to end the install; it says where the service runs once it has started.
TEST_F(BrowserViews, ACardSaysItIsSettingUpUntilTheServiceItselfStarts) {
  addFrontend("web", serverCommand(5291), false);
  makeModel();
  model->installCommandOverride.set("echo installing; while [ ! -f go-on ]; do sleep 0.05; done; mkdir node_modules");
  scan();
  ProjectCard card(*model, projectNamed("web"));
  test::BrowserWindow window(card, 520, 300);
  blockOn(model->run(projectNamed("web"), {ServiceKind::frontend}, std::nullopt));
  auto setup = model->confirmInstall();
  ASSERT_TRUE(test::eventually([&] { return model->setupLastLine() == "installing"; }));
  window.settle();
  auto* settingUp = test::findLabel(card, "Setting up…");
  ASSERT_NE(settingUp, nullptr);
  EXPECT_TRUE(settingUp->get_mapped());
  EXPECT_EQ(test::findLabel(card, "Running"), nullptr);
  EXPECT_EQ(card.runPill().shape().kind, RunPillShape::Kind::stop);
  window.shoot("card-setting-up");

  root.write("web/go-on", "");
  ASSERT_TRUE(test::eventually([&] {
    window.settle(1);
    return test::findLabel(card, "localhost:5291") != nullptr;
  }));
  EXPECT_EQ(test::findLabel(card, "Setting up…"), nullptr);
  ASSERT_TRUE(test::eventually([&] { return setup.isDone(); }));
}

// On a card a long name gives way; the run control keeps its whole title.
TEST_F(BrowserViews, ACardsLongNameGivesWayToTheRunTitle) {
  const std::string name = "customer-onboarding-experience-dashboard-service";
  addFrontend(name);
  makeModel();
  scan();
  ProjectCard card(*model, projectNamed(name));
  test::BrowserWindow window(card, 340, 300);
  window.settle();
  auto* title = test::findLabel(card.runPill(), "RUN");
  ASSERT_NE(title, nullptr);
  EXPECT_TRUE(title->get_mapped());
  int minimum = 0, natural = 0, ignored = 0;
  card.runPill().measure(Gtk::Orientation::HORIZONTAL, -1, minimum, natural, ignored, ignored);
  EXPECT_EQ(card.runPill().get_width(), natural);
}

// A project's long name first shrinks, down to six tenths of its size, and is cut only past that.
TEST_F(BrowserViews, ALongProjectNameShrinksBeforeItIsCut) {
  const std::string name = "customer-onboarding-experience-service";
  addFrontend(name);
  makeModel();
  scan();
  ProjectDetailView page(*model, projectNamed(name), {});
  test::BrowserWindow window(page, 720, 640);
  window.settle();
  auto* title = dynamic_cast<Gtk::Label*>(test::findLabel(page, name));
  ASSERT_NE(title, nullptr);
  EXPECT_LT(page.titleFit().scale(), 1.0);
  EXPECT_GT(page.titleFit().scale(), 0.6);
  EXPECT_FALSE(pango_layout_is_ellipsized(title->get_layout()->gobj()));

  window.window().set_default_size(520, 640);
  ASSERT_TRUE(test::eventually([&] {
    window.settle(1);
    return page.titleFit().scale() == 0.6;
  }, 5000));
  EXPECT_TRUE(pango_layout_is_ellipsized(title->get_layout()->gobj()));
}

// A folder named to read as another name shows its letters in the order they stand, in the
// page's heading as on its card and in its breadcrumb.
TEST_F(BrowserViews, AProjectNameThatWouldReorderItselfReadsAsItStands) {
  addFrontend("ev\u202Elif");
  makeModel();
  scan();
  ProjectDetailView page(*model, model->projects.get().front(), {});
  test::BrowserWindow window(page, 900, 640);
  window.settle();
  EXPECT_NE(test::findLabel(page, "evlif"), nullptr);
  for (auto* label : test::findAll<Gtk::Label>(page))
    EXPECT_EQ(label->get_text().raw().find("\u202E"), std::string::npos) << label->get_text().raw();
}

TEST_F(BrowserViews, TheDetailPageShowsARunningServiceAndItsLog) {
  makeTree();
  model->page.set(AppPage::project(shop().id));
  for (AppearanceMode appearance : {AppearanceMode::light, AppearanceMode::dark}) {
    model->detailTab.set(DetailTab::overview);
    ProjectDetailView page(*model, shop(), {});
    test::BrowserWindow window(page, 1100, 760, appearance);
    const std::string mode = appearance == AppearanceMode::light ? "light" : "dark";
    EXPECT_EQ(page.tabPicker().size(), 6u);
    EXPECT_EQ(page.subtitle(), "Full-stack · Next.js + Django");
    if (!model->isRunning(shop())) blockOn(model->run(shop(), {ServiceKind::frontend}, std::nullopt));
    ASSERT_TRUE(test::eventually([&] {
      const auto states = model->processes().states();
      for (const auto& [id, state] : states)
        if (id.projectID == shop().id && state.port() == 5287) return true;
      return false;
    }));
    window.shoot("detail-overview-" + mode);

    page.tabPicker().segment(3).set_active(true);  // Logs
    EXPECT_EQ(model->detailTab.get(), DetailTab::logs);
    auto* logs = dynamic_cast<LogPanel*>(page.tabContent());
    ASSERT_NE(logs, nullptr);
    ASSERT_TRUE(test::eventually([&] { return logs->shownLines() >= 2; }));
    const auto buffer = logs->textView().get_buffer();
    EXPECT_EQ(buffer->get_text(buffer->begin(), buffer->end()).substr(0, 17), "ready in 300ms\nLo");
    window.shoot("detail-logs-" + mode);

    g_signal_emit_by_name(page.aiPill()->button().gobj(), "clicked");
    EXPECT_TRUE(page.showsInspector());
    g_signal_emit_by_name(page.aiPill()->button().gobj(), "clicked");
    EXPECT_FALSE(page.showsInspector());
  }
}

// The picked tab's title turns bold and nothing moves: every title keeps its place whichever tab
// is picked, on a wide page and on the narrowest, where the titles give up their side room.
TEST_F(BrowserViews, TheTabTitlesKeepTheirPlaceWhicheverTabIsPicked) {
  makeTree();
  for (const int width : {1100, 720}) {
    model->detailTab.set(DetailTab::overview);
    ProjectDetailView page(*model, shop(), {});
    test::BrowserWindow window(page, width, 640);
    auto& picker = page.tabPicker();
    const auto titlesAt = [&] {
      window.settle();
      std::vector<double> left;
      for (std::size_t index = 0; index < picker.size(); ++index) {
        graphene_rect_t bounds{};
        EXPECT_TRUE(gtk_widget_compute_bounds(picker.segment(index).get_child()->gobj(), GTK_WIDGET(picker.gobj()), &bounds));
        left.push_back(bounds.origin.x);
      }
      return left;
    };
    const auto first = titlesAt();
    for (std::size_t index = 1; index < picker.size(); ++index) {
      picker.segment(index).set_active(true);
      EXPECT_EQ(titlesAt(), first) << picker.segment(index).get_label() << " picked, " << width << " wide";
    }
  }
}

TEST_F(BrowserViews, AFolderPageOffersFourTabsAndExplainsWhyNothingRuns) {
  makeTree();
  model->detailTab.set(DetailTab::logs);
  ProjectDetailView page(*model, std::nullopt, root / "notes");
  test::BrowserWindow window(page, 900, 600);
  EXPECT_EQ(page.displayName(), "notes");
  model->page.set(AppPage::tasks());  // a page without crumbs of its own
  EXPECT_EQ(page.crumbs(), (std::vector<Crumb>{{"Projects", AppPage::home()}, {"notes", std::nullopt}}));
  EXPECT_EQ(page.subtitle(), "Folder");
  EXPECT_EQ(page.tabPicker().size(), 4u);
  EXPECT_FALSE(page.tabPicker().selected());  // Logs is no tab of a folder
  EXPECT_EQ(page.tabContent(), nullptr);
  EXPECT_EQ(page.pinButton(), nullptr);
  EXPECT_EQ(page.aiPill(), nullptr);
  page.tabPicker().segment(0).set_active(true);
  EXPECT_NE(page.tabContent(), nullptr);
  window.shoot("folder-page-light");
}

// Frameworks wrap to rows of chips: the area shows every row up to 96 high, then scrolls.
TEST_F(BrowserViews, TheFrameworkAreaGrowsToNinetySixBeforeItScrolls) {
  makeModel();
  const auto projectWith = [](const std::string& framework) {
    const std::string id = "/p/" + framework;
    return Project{id, framework, id, {ServiceTarget{ServiceKind::frontend, "/", framework, "true", std::nullopt}}};
  };
  const auto areaHeight = [&](int frameworks) {
    std::vector<Project> projects;
    for (int index = 0; index < frameworks; ++index) projects.push_back(projectWith("Framework " + std::to_string(index)));
    model->projects.set(projects);
    FilterPanel panel(*model);
    test::BrowserWindow window(panel, 460, 1400);
    for (int frame = 0; frame < 6; ++frame) MainThread::iterateUntil([] { return false; }, 20);
    return panel.frameworkArea().get_height();
  };
  const int oneRow = areaHeight(1);
  EXPECT_GT(oneRow, 0);
  EXPECT_GT(areaHeight(6), oneRow);  // two rows, all shown
  EXPECT_EQ(areaHeight(11), FilterPanel::frameworkAreaHeight);
  EXPECT_EQ(areaHeight(20), FilterPanel::frameworkAreaHeight);
}

// A Docker or Flutter target's framework is its kind's name: the panel offers it once, as a Type.
TEST_F(BrowserViews, TheFilterPanelListsNoTypeAgainUnderFramework) {
  makeModel();
  const auto projectOf = [](ServiceKind kind, const std::string& framework) {
    const std::string id = "/p/" + framework;
    return Project{id, framework, id, {ServiceTarget{kind, "/", framework, "true", std::nullopt}}};
  };
  model->projects.set({projectOf(ServiceKind::docker, "Docker"), projectOf(ServiceKind::flutter, "Flutter"),
                       projectOf(ServiceKind::frontend, "Vite"), projectOf(ServiceKind::backend, "Flask")});
  FilterPanel panel(*model);
  test::BrowserWindow window(panel, 460, 700);
  std::set<std::string> types, frameworks;
  for (const FilterChip* chip : panel.kindChips()) types.insert(chip->title());
  for (const FilterChip* chip : panel.frameworkChips()) frameworks.insert(chip->title());
  EXPECT_EQ(frameworks, (std::set<std::string>{"Flask", "Vite"}));
  for (const auto& name : frameworks) EXPECT_FALSE(types.count(name)) << name << " is under Type and Framework";
}

TEST_F(BrowserViews, TheFilterPanelAndBarEditTheModelsFilters) {
  makeTree();
  Gtk::Box column(Gtk::Orientation::VERTICAL, 20);
  FilterPanel panel(*model);
  ActiveFilterBar bar(*model);
  HeaderFilterButton button(*model);
  button.set_halign(Gtk::Align::START);
  column.append(button);
  column.append(panel);
  column.append(bar);
  test::BrowserWindow window(column, 460, 700);
  EXPECT_FALSE(panel.offersClearAll());
  g_signal_emit_by_name(panel.kindChips()[4]->button().gobj(), "clicked");  // Docker
  g_signal_emit_by_name(panel.kindChips()[1]->button().gobj(), "clicked");  // Frontend
  panel.runningOnly().set_active(true);
  panel.gitPicker().segment(2).set_active(true);
  EXPECT_EQ(model->filters.get().activeCount(), 3);
  EXPECT_TRUE(button.showsBadge());
  EXPECT_EQ(button.badge().get_text(), "3");
  EXPECT_TRUE(panel.kindChips()[4]->selected());
  EXPECT_TRUE(panel.offersClearAll());
  EXPECT_EQ(bar.chipTitles(), (std::vector<std::string>{"Frontend", "Docker", "Clean", "Running"}));
  window.shoot("filters-light");

  bar.press(1);
  EXPECT_EQ(model->filters.get().kinds, std::set<KindFilter>{KindFilter::frontend});
  EXPECT_FALSE(panel.kindChips()[4]->selected());
  g_signal_emit_by_name(bar.clearAll().gobj(), "clicked");
  EXPECT_FALSE(model->filters.get().isActive());
  EXPECT_TRUE(bar.chipTitles().empty());
  EXPECT_FALSE(panel.runningOnly().get_active());
  EXPECT_FALSE(button.showsBadge());
}

TEST_F(BrowserViews, TheCollectionPageCountsItsProjectsAndShowsACardPerChild) {
  makeTree();
  const std::optional<ProjectNode> labs = model->node((root / "labs").string());
  ASSERT_TRUE(labs);
  CollectionView page(*model, *labs);
  test::BrowserWindow window(page, 1100, 700);
  EXPECT_EQ(page.subtitle(), "2 projects live in this folder. Each one runs, has git and a terminal of its own.");
  EXPECT_EQ(page.rows().cellCount(), 2u);
  window.shoot("collection-light");
  page.openTerminal();
  EXPECT_EQ(model->page.get(), AppPage::folder((root / "labs").string()));
  EXPECT_EQ(model->detailTab.get(), DetailTab::terminal);

  CollectionCard card(*model, *labs);
  EXPECT_EQ(card.countLine(), "Collection · 2 projects");
  EXPECT_EQ(card.glyphCount(), 2u);
}

TEST_F(BrowserViews, AnOutlineDeletedWithThePageThatHoldsItLeavesQuietly) {
  makeTree();
  test::GtkCriticals criticals;
  // As the Files tab is: made managed inside the page, and deleted when the page is.
  auto page = std::make_unique<Gtk::ScrolledWindow>();
  auto* outline = Gtk::make_managed<FolderOutlineView>(*model, root.path());
  page->set_child(*outline);
  test::BrowserWindow window(*page, 900, 500);
  ASSERT_TRUE(test::eventually([&] { return outline->loaded() && !outline->rows().empty(); }, 10000));
  window.window().unset_child();
  page.reset();
  EXPECT_EQ(criticals.count(), 0);
}

TEST_F(BrowserViews, TheFolderOutlineListsExpandsAndOpensRows) {
  makeTree();
  FolderOutlineView outline(*model, root.path());
  test::BrowserWindow window(outline, 900, 500);
  ASSERT_TRUE(test::eventually([&] { return outline.loaded(); }, 10000));
  std::vector<std::string> names;
  for (OutlineRow* row : outline.rows()) names.push_back(row->entry().name);
  EXPECT_EQ(names, (std::vector<std::string>{"labs", "notes", "shop"}));
  OutlineRow* shopRow = outline.rows()[2];
  EXPECT_TRUE(shopRow->isProjectRow());
  OutlineRow* notes = outline.rows()[1];
  EXPECT_FALSE(notes->isProjectRow());
  ASSERT_TRUE(notes->hasChevron());
  notes->toggle();
  ASSERT_TRUE(test::eventually([&] { return notes->childRows().size() == 1; }, 10000));
  EXPECT_FALSE(notes->childRows()[0]->hasChevron());
  window.shoot("outline-light");

  model->detailTab.set(DetailTab::git);
  notes->childRows()[0]->open();
  EXPECT_EQ(model->page.get(), AppPage::folder((root / "notes/drafts").string()));
  EXPECT_EQ(model->detailTab.get(), DetailTab::overview);

  root.makeFolder("notes/later");
  model->refreshToken.set(model->refreshToken.get() + 1);  // a completed scan relists expanded rows
  ASSERT_TRUE(test::eventually([&] { return notes->childRows().size() == 2; }, 10000));
}

// A projects folder of thousands of folders: the outline lists them all but makes rows only
// near the screen; a scroll makes those it comes to and lets the far ones go, except an
// expanded row, which keeps its children.
TEST_F(BrowserViews, AnOutlineOfThousandsOfFoldersMakesRowsOnlyNearTheScreen) {
  char name[32];
  for (int n = 0; n < 3000; ++n) {
    std::snprintf(name, sizeof name, "folder-%04d", n);
    root.makeFolder(name);
  }
  root.makeFolder("folder-0000/inner");
  makeModel();
  Gtk::ScrolledWindow scroller;
  auto* outline = Gtk::make_managed<FolderOutlineView>(*model, root.path());
  scroller.set_child(*outline);
  test::BrowserWindow window(scroller, 900, 600);
  ASSERT_TRUE(test::eventually([&] { return outline->loaded(); }, 20000));
  window.settle();
  EXPECT_EQ(outline->size(), 3000u);
  EXPECT_LT(outline->rows().size(), 100u);
  OutlineRow* first = outline->rows().front();
  ASSERT_EQ(first->entry().name, "folder-0000");
  first->toggle();
  ASSERT_TRUE(test::eventually([&] { return first->childRows().size() == 1; }, 10000));

  auto adjustment = scroller.get_vadjustment();
  const bool reachedEnd = test::eventually(
      [&] {
        adjustment->set_value(adjustment->get_upper() - adjustment->get_page_size());
        return outline->rows().back()->entry().name == "folder-2999";
      },
      10000);
  EXPECT_TRUE(reachedEnd);
  window.settle();
  const auto rows = outline->rows();
  EXPECT_LT(rows.size(), 100u);
  EXPECT_EQ(rows.front(), first) << "the expanded row is kept";
  EXPECT_TRUE(first->expanded());
  EXPECT_GT(rows[1]->entry().name, "folder-2500") << "the rows far above are let go";
}

}  // namespace
}  // namespace quor
