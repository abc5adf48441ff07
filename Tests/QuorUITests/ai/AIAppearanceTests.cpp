// The AI page with a finished, a failed and a running run, and a project page with its AI
// panel, in three looks: the cards take the runs list's width, and the panel never asks for
// more than the inspector's narrowest width. With QUOR_BROWSER_SHOTS set, each look is saved.
#include "QuorUITests/ai/AIViewFixture.hpp"
#include "QuorUI/ai/AIPage.hpp"
#include "QuorUI/ai/ProjectAIPanel.hpp"
#include "QuorUI/browser/ProjectDetailView.hpp"

namespace quor::test {
namespace {

using AIAppearanceTest = AIViewFixture;

// Sets up one finished, one failed and one running run, then builds both pages anew for each look.
// Sizes are checked before each picture is taken, so a failure names the look it belongs to.
TEST_F(AIAppearanceTest, ThePageAndThePanelFitTheirRoomInEveryLook) {
  makeProjects();
  const Project shop = projectNamed("shop"), blog = projectNamed("blog");
  const auto done = model->startAgent(AgentKind::claude, "Add a dark mode toggle to the settings page", shop);
  const auto failed = model->startAgent(AgentKind::claude, "Run the failing migration", blog);
  ASSERT_TRUE(done && failed);
  ASSERT_TRUE(eventually([&] { return !done->isRunning() && !failed->isRunning(); }));
  const auto running = model->startAgent(AgentKind::claude, "work forever on the build", shop);
  // Waits for the first step, so that the running card has the same content in every look.
  ASSERT_TRUE(eventually([&] { return running->events.get().size() == 1; }));
  // This hook is shared by all detail views, so it is set before one is built and cleared at the
  // end; otherwise later tests would get the panel too.
  ProjectDetailView::panels().ai = [](AppModel& model, const Project& project) -> Gtk::Widget* {
    return Gtk::make_managed<ProjectAIPanel>(model, project);
  };

  struct Look {
    ThemeID theme;
    AppearanceMode appearance;
    const char* name;
  };
  for (const Look& look : {Look{ThemeID::ember, AppearanceMode::light, "light"},
                           Look{ThemeID::ember, AppearanceMode::dark, "dark"},
                           Look{ThemeID::forest, AppearanceMode::light, "forest-light"}}) {
    {
      // Declared before the window, so the window is destroyed first, while the page it shows
      // still exists.
      AIPage page(*model);
      BrowserWindow window(page, 1200, 980, look.appearance, look.theme);
      window.settle();
      ASSERT_EQ(page.runs().size(), 3u);
      for (std::size_t index = 0; index < 3; ++index)
        EXPECT_EQ(page.runs().card(index).get_width(), page.runs().get_width()) << look.name;
      window.shoot(std::string("ai-page-top-") + look.name);
      auto adjustment = page.scroller().get_vadjustment();
      // GTK clamps the value to the upper bound less the page size, so this lands at the very
      // bottom.
      adjustment->set_value(adjustment->get_upper());
      window.shoot(std::string("ai-page-runs-") + look.name);
    }
    {
      model->page.set(AppPage::project(shop.id));
      model->aiPanelProjectID.set(shop.id);
      ProjectDetailView page(*model, shop, {});
      BrowserWindow window(page, 1300, 900, look.appearance, look.theme);
      page.inspector().setWidth(AIPanelColumn::minimumWidth);
      window.settle();
      auto* panel = findFirst<ProjectAIPanel>(page.inspector());
      ASSERT_NE(panel, nullptr);
      // Two of the three runs: the finished and the running one belong to shop, the failed one to
      // blog.
      ASSERT_EQ(panel->runs().size(), 2u);
      int minimum = 0, natural = 0, ignored = 0;
      // With -1 no height is imposed, so `minimum` is the width the panel insists on; the last two
      // results are baselines.
      panel->measure(Gtk::Orientation::HORIZONTAL, -1, minimum, natural, ignored, ignored);
      EXPECT_LE(minimum, static_cast<int>(AIPanelColumn::minimumWidth)) << look.name;
      EXPECT_LE(panel->get_width(), page.inspector().get_width());
      window.shoot(std::string("ai-panel-") + look.name);
    }
  }
  ProjectDetailView::panels().ai = nullptr;
  // This run never ends by itself, so it is stopped and waited for before the fixture is torn
  // down.
  blockOn(model->stopAgent(running));
  ASSERT_TRUE(eventually([&] { return !running->isRunning(); }));
}

}  // namespace
}  // namespace quor::test
