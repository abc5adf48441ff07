// A project's AI panel on its detail page, with the fake agents: starting in the project,
// listing only its runs, its own drafts, and starting afresh each time it opens.
#include "QuorUITests/ai/AIViewFixture.hpp"
#include "QuorUITests/design/DesignTestSupport.hpp"
#include "QuorUI/ai/ProjectAIPanel.hpp"
#include "QuorUI/browser/ProjectDetailView.hpp"
#include "Support/MainLoopWait.hpp"

namespace quor::test {
namespace {

class ProjectAIPanelTest : public AIViewFixture {
 protected:
  void SetUp() override {
    ProjectDetailView::panels().ai = [](AppModel& model, const Project& project) -> Gtk::Widget* {
      return Gtk::make_managed<ProjectAIPanel>(model, project);
    };
  }
  void TearDown() override { ProjectDetailView::panels().ai = nullptr; }

  // The project's page on screen with its AI panel open.
  ProjectAIPanel& openPanel(const Project& project, int width = 1300, int height = 900) {
    model->page.set(AppPage::project(project.id));
    model->aiPanelProjectID.set(project.id);
    page = std::make_unique<ProjectDetailView>(*model, project, std::filesystem::path());
    window = std::make_unique<BrowserWindow>(*page, width, height);
    auto* panel = findFirst<ProjectAIPanel>(page->inspector());
    if (!panel) throw std::runtime_error("no AI panel in the inspector");
    return *panel;
  }

  std::unique_ptr<ProjectDetailView> page;
  std::unique_ptr<BrowserWindow> window;
};

TEST_F(ProjectAIPanelTest, StartsInItsProjectAndListsOnlyItsRuns) {
  makeProjects();
  const Project shop = projectNamed("shop"), blog = projectNamed("blog");
  ProjectAIPanel& panel = openPanel(shop);
  ASSERT_TRUE(catalogFoundClaude());
  EXPECT_TRUE(panel.emptyState().get_visible());
  EXPECT_FALSE(panel.runsHeading().get_visible());
  EXPECT_EQ(panel.agentMenu().shownTitle(), "Claude Code");
  EXPECT_EQ(panel.agentMenu().items()[1].title, "Codex");
  EXPECT_EQ(panel.agentMenu().items()[2].title, "Gemini CLI (not installed)");
  EXPECT_EQ(panel.agentMenu().items()[4].title, "Custom agent");
  EXPECT_TRUE(panel.terminalPill().get_visible());
  window->shoot("ai-panel-empty-light");

  // A run of another project stays out of this panel.
  ASSERT_TRUE(model->startAgent(AgentKind::codex, "Fix the blog", blog));
  EXPECT_EQ(panel.runs().size(), 0u);

  panel.editor().setText(" \n ");
  EXPECT_TRUE(panel.startPill().isDimmed());
  click(panel.startPill());
  EXPECT_EQ(model->agentRuns.get().size(), 1u) << "a blank task starts nothing";
  EXPECT_FALSE(panel.errorLabel().get_visible()) << "and says nothing";

  panel.editor().setText("Add a dark mode toggle");
  click(panel.startPill());
  ASSERT_EQ(panel.runs().size(), 1u);
  EXPECT_EQ(panel.runs().card(0).run()->projectID, shop.id);
  EXPECT_EQ(panel.editor().text(), "");
  EXPECT_FALSE(panel.emptyState().get_visible());
  EXPECT_TRUE(panel.runsHeading().get_visible());
  ASSERT_TRUE(ended(panel.runs().card(0)));
  window->settle();
  EXPECT_EQ(panel.runs().card(0).badgeText(), "Done");
  window->shoot("ai-panel-run-light");

  // The inspector's width bounds hold the panel: it never asks for more.
  const int width = page->inspector().get_width();
  EXPECT_TRUE(width >= 320 && width <= 520) << width;
  EXPECT_LE(panel.get_width(), width);
}

// With the desktop's text at 1.5 in the page's room of a window at its narrowest (720 of 960),
// the panel's content keeps to its column, its autonomy levels wrapping their titles rather
// than cutting them, and the project's tabs go onto a second row, each title whole.
TEST_F(ProjectAIPanelTest, WithLargeTextAtTheNarrowestThePanelAndTheTabsKeepToTheirRoom) {
  makeProjects();
  test::DesktopTextScale large(1.5);
  ProjectAIPanel& panel = openPanel(projectNamed("shop"), 720, 640);
  window->settle();
  int least = 0, natural = 0, ignored = 0;
  // Laid out for the larger text once the window has drawn again, which on a busy machine can
  // come after the frames the window waited for.
  const auto fits = [&] {
    panel.measure(Gtk::Orientation::HORIZONTAL, -1, least, natural, ignored, ignored);
    return least <= page->inspector().get_width();
  };
  EXPECT_TRUE(test::eventually(fits)) << "the panel's content runs past its column: " << least << " in "
                                      << page->inspector().get_width();
  const auto whole = [](Gtk::ToggleButton& segment) {
    auto* title = dynamic_cast<Gtk::Label*>(segment.get_child());
    return title && !pango_layout_is_ellipsized(title->get_layout()->gobj());
  };
  for (std::size_t index = 0; index < panel.picker().size(); ++index)
    EXPECT_TRUE(whole(panel.picker().segment(index))) << index;
  auto& tabs = page->tabPicker();
  int rows = 0, lastTop = -1;
  for (std::size_t index = 0; index < tabs.size(); ++index) {
    EXPECT_TRUE(whole(tabs.segment(index))) << index;
    graphene_rect_t segment{};
    ASSERT_TRUE(gtk_widget_compute_bounds(GTK_WIDGET(tabs.segment(index).gobj()), GTK_WIDGET(page->scroller().gobj()),
                                          &segment));
    EXPECT_LE(segment.origin.x + segment.size.width, page->scroller().get_width()) << index;
    if (static_cast<int>(segment.origin.y) != lastTop) ++rows;
    lastTop = static_cast<int>(segment.origin.y);
  }
  EXPECT_EQ(rows, 2);
  window->shoot("ai-panel-large-text-narrowest");
}

// The model keeps one message for every composer: the panel shows only why its own start was
// refused, until a run starts anywhere.
TEST_F(ProjectAIPanelTest, ShowsOnlyTheRefusalOfItsOwnStart) {
  makeProjects();
  const Project blog = projectNamed("blog");
  ProjectAIPanel& panel = openPanel(projectNamed("shop"));
  EXPECT_EQ(model->startAgent(AgentKind::claude, " ", blog), nullptr) << "another composer's blank task";
  EXPECT_EQ(model->agentError.get(), "Describe the task first.");
  EXPECT_FALSE(panel.errorLabel().get_visible());

  click(panel.agentMenu().item(4));
  panel.editor().setText("Tidy the checkout");
  click(panel.startPill());
  EXPECT_TRUE(panel.errorLabel().get_visible());
  EXPECT_EQ(panel.errorLabel().get_text(), "Set the custom agent's command in Settings → AI first.");
  ASSERT_TRUE(model->startAgent(AgentKind::claude, "Fix the blog", blog));
  EXPECT_FALSE(panel.errorLabel().get_visible()) << "a run started elsewhere clears the message";
  EXPECT_EQ(panel.editor().text(), "Tidy the checkout");
}

// A chosen agent the search path lacks would fail as it starts: the panel says it is not
// installed, and says nothing of one the search path has.
TEST_F(ProjectAIPanelTest, SaysWhenTheChosenAgentIsNotInstalled) {
  makeProjects();
  ProjectAIPanel& panel = openPanel(projectNamed("shop"));
  ASSERT_TRUE(catalogFoundClaude());
  EXPECT_FALSE(panel.missingAgentNote().get_visible());
  click(panel.agentMenu().item(2));
  ASSERT_EQ(panel.state().agent, AgentKind::gemini);
  EXPECT_TRUE(panel.missingAgentNote().get_visible());
  EXPECT_EQ(panel.missingAgentNote().label().get_text(), "Gemini CLI is not installed.");
  window->shoot("ai-panel-agent-not-installed-light");
  click(panel.agentMenu().item(1));
  ASSERT_EQ(panel.state().agent, AgentKind::codex);
  EXPECT_FALSE(panel.missingAgentNote().get_visible());
}

TEST_F(ProjectAIPanelTest, TakesOnlyItsOwnDraftsAndStartsAfreshWhenReopened) {
  makeProjects();
  const Project shop = projectNamed("shop"), blog = projectNamed("blog");
  model->settings().settings().modify([](AppSettings& settings) {
    settings.defaultAgent = AgentKind::codex;
    settings.agentAutonomy = AgentAutonomy::plan;
  });
  const auto task = model->addTask("Write the changelog", "", shop);
  ProjectAIPanel& panel = openPanel(shop);
  EXPECT_EQ(panel.state().agent, AgentKind::codex);
  EXPECT_EQ(panel.state().autonomy, AgentAutonomy::plan);

  model->agentDraft.set(AgentDraft{blog.id, "Blog work", std::nullopt});
  EXPECT_EQ(panel.editor().text(), "");
  EXPECT_TRUE(model->agentDraft.get()) << "another project's draft waits for the AI page";
  model->draftAgentTask(*task, shop);
  EXPECT_EQ(panel.editor().text(), "Write the changelog");
  EXPECT_TRUE(panel.linkNote().get_visible());
  EXPECT_FALSE(model->agentDraft.get());

  click(panel.agentMenu().item(0));
  EXPECT_EQ(panel.state().agent, AgentKind::claude);
  EXPECT_EQ(panel.editor().view().get_buffer()->get_text(), "Write the changelog");
  click(panel.closeButton());
  EXPECT_FALSE(model->aiPanelProjectID.get());
  EXPECT_FALSE(page->showsInspector());
  model->aiPanelProjectID.set(shop.id);
  EXPECT_EQ(panel.editor().text(), "") << "reopened, the panel starts empty";
  EXPECT_FALSE(panel.linkNote().get_visible());
  EXPECT_EQ(panel.state().agent, AgentKind::codex) << "and with the settings' agent";

  click(panel.openPageButton());
  EXPECT_EQ(model->page.get(), AppPage::ai());
  EXPECT_EQ(model->aiPanelProjectID.get(), shop.id) << "the panel is open again on the way back";
}

TEST_F(ProjectAIPanelTest, TheTerminalButtonRunsTheAgentInATerminalTab) {
  makeProjects();
  const Project shop = projectNamed("shop");
  ProjectAIPanel& panel = openPanel(shop);
  ASSERT_TRUE(catalogFoundClaude());
  panel.editor().setText("  explain the router ");
  click(panel.terminalPill());
  EXPECT_EQ(model->terminals().sessions().size(), 1u);
  EXPECT_EQ(model->detailTab.get(), DetailTab::terminal);
  EXPECT_EQ(panel.editor().text(), "  explain the router ") << "the text stays in the editor";
  EXPECT_TRUE(model->agentRuns.get().empty());
}

}  // namespace
}  // namespace quor::test
