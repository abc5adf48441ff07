// The task views where a person meets them: the sidebar's Tasks row and a project's Tasks tab
// in the real main window. With QUOR_SHOTS_DIR set, the page and the tab are also rendered in
// light, dark and a second theme.
#include <gtest/gtest.h>

#include "QuorUI/browser/ProjectDetailView.hpp"
#include "QuorUI/design/ThemeRoot.hpp"
#include "QuorUI/tasks/ProjectTasksTab.hpp"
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
  MainWindow& open() {
    addFrontend("web");
    addFrontend("api");
    root.write("shop/pyproject.toml", "[project]\nname='shop'\ndependencies=['fastapi']\n");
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
  ASSERT_TRUE(model->agentDraft.get());
  EXPECT_EQ(model->agentDraft.get()->taskID, task.id);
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
  model->addTask("Move the blog to the new host", "Left from the old checkout.",
                 Project{"/old/projects/blog", "blog", "/old/projects/blog", {}});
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
