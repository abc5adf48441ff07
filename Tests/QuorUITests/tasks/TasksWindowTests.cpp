// The task views where a person meets them: the sidebar's Tasks row and a project's Tasks tab
// in the real main window. With QUOR_SHOTS_DIR set, the page and the tab are also rendered in
// light, dark and a second theme.
#include <gtest/gtest.h>

#include "QuorUI/ai/ProjectAIPanel.hpp"

#include "QuorUI/browser/ProjectDetailView.hpp"
#include "QuorUI/design/Pill.hpp"
#include "QuorUI/design/ThemeRoot.hpp"
#include "QuorUI/tasks/ProjectTasksTab.hpp"
#include "QuorUI/tasks/TaskTexts.hpp"
#include "QuorUI/tasks/TasksPage.hpp"
#include "QuorUI/window/MainWindow.hpp"
#include "QuorUITests/app/AppModelFixture.hpp"
#include "QuorUITests/tasks/TaskTestSupport.hpp"
#include "QuorUITests/window/ViewTestSupport.hpp"

namespace quor::test {
namespace {

class TasksWindow : public AppModelFixture {
 public:
  static void SetUpTestSuite() { ViewTest::SetUpTestSuite(); }

 protected:
  // The window over the scanned projects "web", "api" and "shop", or over an empty folder.
  MainWindow& open(bool withProjects = true) {
    if (withProjects) {
      addFrontend("web");
      addFrontend("api");
      root.write("shop/pyproject.toml", "[project]\nname='shop'\ndependencies=['fastapi']\n");
    }
    makeModel();
    scan();
    themeRoot = std::make_unique<ThemeRoot>();
    window = std::make_unique<MainWindow>(*model, *themeRoot);
    window->set_default_size(1400, 900);
    window->present();
    EXPECT_TRUE(waitUntil([&] { return window->get_mapped(); }));
    return *window;
  }

  void settle(int frames = 4) {
    waitUntil([&] { return false; }, 50);
    window->syncNow();
    waitForFrames(*window, frames);
  }

  void TearDown() override {
    if (window) window->hide();
    window.reset();
  }

  std::unique_ptr<ThemeRoot> themeRoot;
  std::unique_ptr<MainWindow> window;
};

TEST_F(TasksWindow, TheSidebarOpensTheTasksPageAndAProjectPageShowsItsTasksTab) {
  auto& shown = open();
  click(shown.sidebar().tasksRow());
  settle();
  auto* page = findFirst<TasksPage>(*shown.page());
  ASSERT_NE(page, nullptr);
  page->composer().pick(projectNamed("web").id);
  page->composer().titleField().set_text("Ship the landing page");
  pressReturn(page->composer().titleField());
  ASSERT_EQ(model->tasks.get().size(), 1u);
  EXPECT_NE(findLabel(shown.sidebar(), "1"), nullptr);  // the sidebar's count follows at once

  // "Open" lands on the project's Tasks tab, where Ask AI opens the project's AI panel.
  model->page.set(AppPage::project(projectNamed("web").id));
  model->detailTab.set(DetailTab::tasks);
  settle();
  auto* detail = findFirst<ProjectDetailView>(*shown.page());
  ASSERT_NE(detail, nullptr);
  auto* tab = dynamic_cast<ProjectTasksTab*>(detail->tabContent());
  ASSERT_NE(tab, nullptr);
  const auto task = model->tasks.get().front();
  auto* row = tab->openList().row(task.id);
  ASSERT_NE(row, nullptr);
  click(row->askAIButton().button());
  EXPECT_EQ(model->aiPanelProjectID.get(), projectNamed("web").id);
  EXPECT_EQ(model->page.get(), AppPage::project(projectNamed("web").id));
  // The panel takes the draft: the task is linked to the run it is about to start.
  settle();
  auto* panel = findFirst<ProjectAIPanel>(*shown.page());
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->state().linkedTaskID, task.id);
  EXPECT_FALSE(model->agentDraft.get());
}

// With no project a task has nowhere to go: the page says a project comes first and offers to
// add one, and the composer's project menu leads there too rather than opening empty.
TEST_F(TasksWindow, WithNoProjectThePageAndItsProjectMenuLeadToAddingOne) {
  auto& shown = open(false);
  click(shown.sidebar().tasksRow());
  settle();
  auto* page = findFirst<TasksPage>(*shown.page());
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(findLabel(*page, TaskTexts::emptyText), nullptr);
  ASSERT_EQ(page->blocks().keys().size(), 1u);
  auto* block = page->blocks().child(page->blocks().keys().front());
  ASSERT_NE(block, nullptr);
  EXPECT_NE(findLabel(*block, "A task belongs to a project, and there is none yet. Add a project first."), nullptr);
  auto* add = findFirst<Pill>(*block);
  ASSERT_NE(add, nullptr);
  EXPECT_EQ(add->label().shownTitle(), "ADD PROJECT");
  click(add->button());
  EXPECT_EQ(model->sheet.get(), AppSheet::addProject(AddProjectMode::newFolder));
  model->sheet.set(std::nullopt);

  const auto menu = page->composer().projectMenuModel();
  const auto item = [&](Gio::MenuModel::Attribute attribute) {
    const auto value = menu->get_item_attribute(0, attribute, Glib::Variant<Glib::ustring>::variant_type());
    return Glib::VariantBase::cast_dynamic<Glib::Variant<Glib::ustring>>(value).get();
  };
  ASSERT_EQ(menu->get_n_items(), 1);
  EXPECT_EQ(item(Gio::MenuModel::Attribute::LABEL), "Add project…");
  // The item does what choosing it in the open menu does: its action.
  EXPECT_TRUE(page->composer().projectMenu()->activate_action(item(Gio::MenuModel::Attribute::ACTION)));
  EXPECT_EQ(model->sheet.get(), AppSheet::addProject(AddProjectMode::newFolder));
  model->sheet.set(std::nullopt);

  // A project found: the page asks for tasks again, and the menu lists the project.
  addFrontend("web");
  scan();
  settle();
  EXPECT_EQ(page->blocks().keys(), std::vector<std::string>{TasksPage::emptyKey});
  ASSERT_EQ(menu->get_n_items(), 1);
  EXPECT_EQ(item(Gio::MenuModel::Attribute::LABEL), "web");
}

TEST_F(TasksWindow, Screenshots) {
  const auto folder = shotsFolder();
  if (folder.empty()) GTEST_SKIP() << "set QUOR_SHOTS_DIR to write screenshots";
  auto& shown = open();
  const auto web = projectNamed("web"), api = projectNamed("api"), shop = projectNamed("shop");
  model->addTask("Ship the landing page", "Hero copy, pricing table and the sign-up form.", web);
  model->addTask("Fix the flaky checkout test", "", shop);
  model->addTask("Rotate the API keys", "", api);
  const auto cached = *model->addTask("Cache the search results", "", api);
  const auto docs = *model->addTask("Write the migration guide", "", web);
  model->setTaskDone(cached, true);
  model->setTaskDone(docs, true);
  const auto gone = support.makeFolder("old/projects/blog");  // a folder the scan never sees
  model->addTask("Move the blog to the new host", "Left from the old checkout.", Project{gone.string(), "blog", gone, {}});
  const auto shots = [&](const std::string& suffix) {
    model->aiPanelProjectID.set(std::nullopt);
    model->page.set(AppPage::tasks());
    settle(40);
    EXPECT_TRUE(screenshot(shown, folder / ("tasks-page-" + suffix + ".png")));
    auto scrolling = findFirst<TasksPage>(*shown.page())->scroller().get_vadjustment();
    for (int again = 0; again < 2; ++again) {
      scrolling->set_value(scrolling->get_upper());
      settle(10);
    }
    EXPECT_TRUE(screenshot(shown, folder / ("tasks-page-end-" + suffix + ".png")));
    model->page.set(AppPage::project(web.id));
    model->detailTab.set(DetailTab::tasks);
    settle(40);
    EXPECT_TRUE(screenshot(shown, folder / ("tasks-tab-" + suffix + ".png")));
  };
  for (const auto appearance : {AppearanceMode::light, AppearanceMode::dark}) {
    model->setAppearance(appearance);
    shots(std::string(rawValue(appearance)));
  }
  model->setTheme(ThemeID::ocean);
  model->setAppearance(AppearanceMode::light);
  shots("ocean-light");
}

}  // namespace
}  // namespace quor::test
