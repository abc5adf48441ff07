// The AI and appearance sections: pickers that save at once, the custom command, sign-in, and a
// theme change that restyles the open window.
#include <gtest/gtest.h>

#include <cmath>

#include "QuorCore/agents/AgentKindInfo.hpp"
#include "QuorCore/settings/ThemeCatalog.hpp"
#include "QuorUI/design/ThemeStyleSheet.hpp"
#include "QuorUI/settings/AISection.hpp"
#include "QuorUI/settings/AppearanceSection.hpp"
#include "QuorUI/settings/SettingsPage.hpp"
#include "QuorUI/window/MainWindow.hpp"
#include "QuorProcessTests/FakeAgents.hpp"
#include "QuorUITests/settings/SettingsTestSupport.hpp"

namespace quor::test {
namespace {

// Shows the AI and appearance sections through the settings fixture, works their controls and
// compares what is saved, what the model holds and what the widgets show. Picker choices are
// expected in written() right after the change, while the typed command is in the model at once
// and saved later. The last test builds its own model, theme root and main window, because it
// follows a theme from its card to the colours drawn in the window.
class AIAndAppearanceTest : public SettingsFixture {};

TEST_F(AIAndAppearanceTest, TheAgentPickersSaveAtOnceAndTheExplanationFollowsTheLevel) {
  auto& section = show<AISection>();
  EXPECT_EQ(section.explanation().get_text(), "Edits files in the project. Commands that need approval are refused.");
  section.autonomyPicker().segment(2).set_active(true);
  EXPECT_EQ(written().agentAutonomy, AgentAutonomy::full);
  EXPECT_EQ(section.explanation().get_text(), "Edits files and runs any command without asking. Use with care.");
  // The custom agent can be the default before it has a command.
  section.agentPicker().set_selected(4);
  EXPECT_EQ(written().defaultAgent, AgentKind::custom);
  // The picker's index 4 is the custom agent, which has no sign-in row; the four rows are for
  // codex, claude, gemini and antigravity.
  EXPECT_EQ(section.signInRows(), 4u);
}

TEST_F(AIAndAppearanceTest, TheCustomCommandIsStoredAsTypedOnceTypingPauses) {
  auto& section = show<AISection>();
  // The spaces at both ends and the quotes are part of the test: a trimmed or unquoted command
  // would not compare equal below.
  section.commandField().set_text(" aider --message \"$QUOR_TASK\" ");
  EXPECT_EQ(model->currentSettings().customAgentCommand, " aider --message \"$QUOR_TASK\" ");
  EXPECT_TRUE(waitFor([&] { return written().customAgentCommand == " aider --message \"$QUOR_TASK\" "; }, 3000));
}

// Sign in is offered for an agent on the search path; the others say they are not installed.
TEST_F(AIAndAppearanceTest, OnlyAnInstalledAgentOffersSignIn) {
  // Set up before the section is shown, so the search for installed agents already meets the fake
  // codex.
  FakeAgents agents;
  // Answers --version alone; with other arguments the test in brackets fails and the script exits
  // with 1.
  agents.add("codex", "[ \"$1\" = --version ] && echo 'codex-cli 0.9.0'\n");
  auto& section = show<AISection>();
  auto& catalog = model->agents();
  // Both conditions are needed: a status for each of the four agents, and the end of loading.
  // Before that the rows may not show the final result.
  ASSERT_TRUE(waitFor([&] { return catalog.statuses().get().size() == 4 && !catalog.isLoading().get(); }));
  EXPECT_TRUE(section.signInPill(AgentKind::codex).get_visible());
  EXPECT_FALSE(section.missingLabel(AgentKind::codex).get_visible());
  for (AgentKind kind : {AgentKind::claude, AgentKind::gemini, AgentKind::antigravity}) {
    EXPECT_FALSE(section.signInPill(kind).get_visible()) << displayName(kind);
    EXPECT_TRUE(section.missingLabel(kind).get_visible()) << displayName(kind);
    EXPECT_EQ(section.missingLabel(kind).get_text(), "Not installed");
  }
}

TEST_F(AIAndAppearanceTest, SignInLeavesForTheProjectsFolderOnItsTerminal) {
  auto& section = show<AISection>();
  click(section.signInPill(AgentKind::codex).button());
  EXPECT_EQ(model->page.get(), AppPage::folder(root.path().string()));
  EXPECT_EQ(model->detailTab.get(), DetailTab::terminal);
  // One session shows that the click opened a terminal, and opened it once.
  EXPECT_EQ(model->terminals().sessions().size(), 1u);
}

TEST_F(AIAndAppearanceTest, ExactlyTheChosenThemeIsSelectedAndPreviewsFollowDarkMode) {
  auto& section = show<AppearanceSection>();
  const auto& cards = section.themeCards();
  ASSERT_EQ(cards.size(), 5u);
  click(*cards[1]);
  EXPECT_EQ(written().theme, ThemeID::ocean);
  for (auto* card : cards) EXPECT_EQ(card->selected(), card->id() == ThemeID::ocean);
  // Clicking the chosen card again keeps it chosen.
  click(*cards[1]);
  // A plain toggle would go off on its second click; the cards act as one choice that cannot be
  // emptied.
  EXPECT_TRUE(cards[1]->selected());

  section.appearancePicker().segment(2).set_active(true);
  EXPECT_EQ(written().appearance, AppearanceMode::dark);
  // Applied to the theme root by hand, because the previews follow the theme in effect there.
  shown->themeRoot().apply(ThemeID::ocean, AppearanceMode::dark);
  waitFrames(*cards[0]);
  for (auto* card : cards) EXPECT_TRUE(card->previewsDark());
}

TEST_F(AIAndAppearanceTest, TheThemeGridFitsAsManyColumnsAsTheWidthHolds) {
  auto& section = show<AppearanceSection>();
  waitFrames(section);
  const auto& cards = section.themeCards();
  graphene_rect_t first, second;
  // Both cards are measured against the section, so that their origins can be compared.
  ASSERT_TRUE(gtk_widget_compute_bounds(GTK_WIDGET(cards[0]->gobj()), GTK_WIDGET(section.gobj()), &first));
  ASSERT_TRUE(gtk_widget_compute_bounds(GTK_WIDGET(cards[1]->gobj()), GTK_WIDGET(section.gobj()), &second));
  EXPECT_NEAR(first.origin.y, second.origin.y, 1);  // side by side at 760
  EXPECT_GE(first.size.width, 180);
  // Two cards of at least 180 need 360, more than the 300 given here, so the second has to move to
  // a new row.
  shown->window().set_default_size(300, 900);
  waitFrames(section, 5);
  ASSERT_TRUE(gtk_widget_compute_bounds(GTK_WIDGET(cards[0]->gobj()), GTK_WIDGET(section.gobj()), &first));
  ASSERT_TRUE(gtk_widget_compute_bounds(GTK_WIDGET(cards[1]->gobj()), GTK_WIDGET(section.gobj()), &second));
  EXPECT_GT(second.origin.y, first.origin.y + 40);  // one column in a narrow window
}

TEST_F(AIAndAppearanceTest, AThemeChosenInTheSettingsRestylesTheOpenWindowAtOnce) {
  addFrontend("web");
  auto& made = makeModel();
  // Set before the window is made, so the window opens on the appearance section.
  made.page.set(AppPage::settings(SettingsSection::appearance));
  // Declared before the window that uses it, and so destroyed after it.
  ThemeRoot themeRoot;
  MainWindow window(made, themeRoot);
  window.present();
  ASSERT_TRUE(waitFor([&] { return window.get_mapped(); }));
  waitFrames(window);
  auto* page = dynamic_cast<SettingsPage*>(window.page());
  ASSERT_NE(page, nullptr);
  auto* section = dynamic_cast<AppearanceSection*>(&page->sectionView());
  ASSERT_NE(section, nullptr);
  // The selected rail row is drawn in the accent of the theme in effect, as text reads it.
  auto& row = page->railRow(SettingsSection::appearance);
  const auto rowIsIn = [&](ThemeID id) {
    const auto colour = row.get_style_context()->get_color();
    const bool dark = themeRoot.theme().dark;
    const HexColor accent = ThemeStyleSheet::accentText(ThemeCatalog::palette(id, dark), dark);
    // Channels run from 0 to 1. The tolerance of 0.01 allows for rounding to 8 bits, where one
    // step is 1/255 or about 0.004.
    return std::abs(colour.get_red() - accent.red()) < 0.01 && std::abs(colour.get_green() - accent.green()) < 0.01 &&
           std::abs(colour.get_blue() - accent.blue()) < 0.01;
  };
  // Confirms the starting colour, so that the later match with forest shows a real change.
  EXPECT_TRUE(rowIsIn(ThemeID::ember));
  click(*section->themeCards()[2]);  // forest
  EXPECT_EQ(themeRoot.theme().id, ThemeID::forest);
  // The theme object changes during the click, but the row takes its new colour only as frames
  // pass.
  waitFrames(window);
  EXPECT_TRUE(rowIsIn(ThemeID::forest));
  EXPECT_EQ(written().theme, ThemeID::forest);
  window.hide();
}

}  // namespace
}  // namespace quor::test
