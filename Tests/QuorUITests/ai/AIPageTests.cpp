// The AI page with the fake agents: starting runs and following them, stopping a long one,
// replies, drafts and linked tasks, what the tiles say, and the composer's refusals.
#include "QuorUITests/ai/AIViewFixture.hpp"
#include "QuorCore/agents/AgentCommandBuilder.hpp"
#include "QuorCore/agents/AgentKindInfo.hpp"
#include "QuorUI/ai/AIPage.hpp"

namespace quor::test {
namespace {

using AIPageTest = AIViewFixture;

// Goes the way a user does, through the editor and the start pill, so the agent, project and
// autonomy chosen in the composer apply to the run. The new run's card then stands at index 0.
void startTask(AIPage& page, const std::string& text) {
  page.composer().editor().setText(text);
  click(page.composer().startPill());
}

// Follows one run from the composer to its finished card, then on to the review. The assertions
// right after the start need no wait: the run, its card and the emptied editor are there as soon
// as the click returns, and just the outcome is waited for.
TEST_F(AIPageTest, AStartedRunShowsItsStepsThenItsAnswerAndCost) {
  makeProjects();
  AIPage page(*model);
  BrowserWindow window(page, 1200, 1000);
  ASSERT_TRUE(catalogFoundClaude());
  EXPECT_EQ(page.tile(AgentKind::claude).statusLabel().get_text(), "Installed · 2.1.0 (Claude Code)");
  EXPECT_FALSE(page.runsSection().get_visible()) << "no runs, no runs section";

  // Projects are listed with blog first, so index 1 is shop. Choosing the second one shows that
  // the run takes the menu's choice and not the default.
  click(page.composer().projectMenu().item(1));
  EXPECT_EQ(page.composer().projectMenu().shownTitle(), "shop");
  startTask(page, "  Add a dark mode toggle to the settings page\n");
  ASSERT_EQ(model->agentRuns.get().size(), 1u);
  const auto run = model->agentRuns.get().front();
  EXPECT_EQ(run->projectName, "shop");
  // The spaces before the task and the newline after it were trimmed.
  EXPECT_EQ(run->task, "Add a dark mode toggle to the settings page");
  EXPECT_EQ(page.composer().editor().text(), "") << "a started task leaves the editor";
  EXPECT_EQ(page.composer().projectMenu().shownTitle(), "shop") << "and the project stays";
  EXPECT_TRUE(page.runsSection().get_visible());
  ASSERT_EQ(page.runs().size(), 1u);

  AgentRunCard& card = page.runs().card(0);
  EXPECT_EQ(card.titleLabel().get_text(), "Claude Code · shop");
  ASSERT_TRUE(ended(card));
  window.settle();
  EXPECT_EQ(card.badgeText(), "Done");
  // Six lines for a run of seven steps: the folded card leaves one out, and its toggle offers all
  // 7.
  EXPECT_EQ(shownSteps(card),
            "Read · Page.tsx\nAdding the toggle next to the theme picker.\nEdit · Page.tsx\n"
            "Bash · npm test -- settings\nThe toggle is in place and its test passes.\n"
            "Added a dark mode toggle to the settings page, with a test.\n");
  EXPECT_TRUE(card.showsAnswer());
  // The answer repeats the text of the last step, and is shown apart from the steps as well.
  EXPECT_EQ(card.answerLabel().get_text(), "Added a dark mode toggle to the settings page, with a test.");
  EXPECT_EQ(card.costLabel().get_text(), "$0.042");
  EXPECT_EQ(card.toggleTitle(), "Show all 7 steps");
  // The time taken varies with the machine, so the unit is all that is checked.
  EXPECT_TRUE(std::string(card.elapsedLabel().get_text()).ends_with("s"));
  EXPECT_TRUE(card.reviewPill().get_visible());
  EXPECT_FALSE(card.stopPill().get_visible());
  EXPECT_TRUE(card.showsReply());
  window.shoot("ai-page-finished-light");

  click(card.toggleButton());
  // The full list is looked up after the click that unfolds it; the assertion guards the
  // dereference that follows.
  ASSERT_NE(card.stepList(), nullptr);
  EXPECT_EQ(card.stepList()->size(), 7u);
  EXPECT_EQ(card.toggleTitle(), "Show less");
  click(card.reviewPill());
  // Review leads to the project's own page, opened on its git tab, where the agent's changes can
  // be looked at.
  EXPECT_EQ(model->page.get(), AppPage::project(run->projectID));
  EXPECT_EQ(model->detailTab.get(), DetailTab::git);
}

// Runs two linked tasks of one project, the first to failure and the second to success, and counts
// the open tasks after each: 2, then 1.
TEST_F(AIPageTest, AHandedOverTaskIsTickedOffOnlyByASucceededRun) {
  makeProjects();
  const Project shop = projectNamed("shop");
  const auto failing = model->addTask("Run the failing migration", "", shop);
  const auto shipping = model->addTask("Ship the settings toggle", "Behind a flag", shop);
  // Drafted before the page exists, so the page has to pick the draft up while it is being built.
  // The second draft below arrives at an open page, which is the other way in.
  model->draftAgentTask(*failing, shop);
  EXPECT_EQ(model->page.get(), AppPage::ai());

  AIPage page(*model);
  BrowserWindow window(page, 1200, 1000);
  EXPECT_FALSE(model->agentDraft.get()) << "the page took the draft over";
  EXPECT_EQ(page.composer().editor().text(), "Run the failing migration");
  EXPECT_EQ(page.composer().projectMenu().shownTitle(), "shop");
  EXPECT_TRUE(page.composer().linkNote().get_visible());
  click(page.composer().startPill());
  // The link leaves the composer with the run, so a task typed next would not be tied to the old
  // one.
  EXPECT_FALSE(page.composer().linkNote().get_visible());
  AgentRunCard& failed = page.runs().card(0);
  ASSERT_TRUE(ended(failed));
  window.settle();
  EXPECT_EQ(failed.badgeText(), "Failed");
  EXPECT_TRUE(failed.showsFailure());
  // The program exited with 0 and the run still counts as failed: what the agent reports about its
  // result outweighs a clean exit code.
  EXPECT_EQ(failed.failureLabel().get_text(), "Exited with code 0: The migration failed: table users is locked.");
  EXPECT_FALSE(failed.showsAnswer()) << "the answer would only repeat what went wrong";
  EXPECT_TRUE(failed.reviewPill().get_visible()) << "the agent ran, so it may have changed files";
  EXPECT_EQ(model->openTaskCount(), 2) << "a failed run leaves its task open";
  window.shoot("ai-page-failed-light");

  // A draft arriving while the page is open replaces what was typed.
  page.composer().editor().setText("something else");
  model->draftAgentTask(*shipping, shop);
  // Title and notes are joined by a blank line. The first task had no notes, so its draft was the
  // title with nothing after it.
  EXPECT_EQ(page.composer().editor().text(), "Ship the settings toggle\n\nBehind a flag");
  click(page.composer().startPill());
  // The card is fetched again because the second run has taken index 0; `failed` still refers to
  // the first run's card.
  ASSERT_TRUE(ended(page.runs().card(0)));
  EXPECT_EQ(page.runs().card(0).badgeText(), "Done");
  EXPECT_EQ(model->openTaskCount(), 1);
  // The count alone would not say which task was ticked off, so every task is compared: done
  // exactly when it is the shipping one.
  for (const auto& task : model->tasks.get()) EXPECT_EQ(task.isDone(), task.id == shipping->id) << task.title;
}

// The fake agent starts a helper process of its own. Ending the agent alone would leave the helper
// running, so its process number is noted first and its state checked after the stop.
TEST_F(AIPageTest, StopEndsTheWholeProcessGroup) {
  makeProjects();
  AIPage page(*model);
  BrowserWindow window(page, 1200, 1000);
  startTask(page, "work forever on the build");
  AgentRunCard& card = page.runs().card(0);
  // Waits for both the helper and the first step. Stopping before the helper exists would prove
  // nothing about the group, and the step list is compared below.
  ASSERT_TRUE(eventually([&] { return fakes.helperPid() != 0 && card.run()->events.get().size() == 1; }));
  const pid_t helper = fakes.helperPid();
  EXPECT_NE(processState(helper), 0);
  window.settle();
  EXPECT_EQ(card.badgeText(), "Working");
  EXPECT_EQ(shownSteps(card), "Watching the build.\n");
  EXPECT_TRUE(card.stopPill().get_visible());
  EXPECT_FALSE(card.showsReply());
  // The clock starts when the card is drawn, which a busy machine holds up.
  ASSERT_TRUE(eventually([&] { return card.get_mapped(); }));
  EXPECT_TRUE(card.ticking()) << "the running time counts while the card is on screen";
  window.shoot("ai-page-running-light");

  click(card.stopPill());
  // Holds right after the click because the end is noticed later, when the process is gone; code
  // that needs a stopped run has to wait for it.
  EXPECT_TRUE(card.run()->isRunning()) << "Stop only asks; the run ends when its program does";
  ASSERT_TRUE(ended(card));
  EXPECT_EQ(card.run()->status.get(), AgentRun::Status::stopped());
  // A zombie counts as ended, as it runs no more code and merely waits to be reaped. The return
  // type is spelled out to make the result a plain bool.
  EXPECT_TRUE(eventually([&]() -> bool {
    const char state = processState(helper);
    return state == 0 || state == 'Z';
  })) << "the agent's helper went with its group";
  EXPECT_EQ(card.badgeText(), "Stopped");
  EXPECT_FALSE(card.ticking());
  EXPECT_TRUE(card.reviewPill().get_visible());
  EXPECT_TRUE(card.showsReply());
  EXPECT_TRUE(notifier->posted.empty()) << "a stopped run posts nothing";
}

// A session id that would read as an option is never passed back: the reply carries the
// earlier task and answer, as for agents without sessions.
TEST_F(AIPageTest, AReplyToARunWhoseSessionReadsAsAnOptionCarriesTheEarlierTask) {
  makeProjects();
  AIPage page(*model);
  BrowserWindow window(page, 1200, 1000);
  ASSERT_TRUE(catalogFoundClaude());
  startTask(page, "Plan the option parsing");
  AgentRunCard& first = page.runs().card(0);
  ASSERT_TRUE(ended(first));
  // The agent did finish, yet no session was kept. This empty value is what sends the reply down
  // the path that carries the earlier text.
  EXPECT_EQ(model->agentRuns.get().front()->sessionID.get(), std::nullopt);
  first.replyField().setText("Now add docs");
  click(first.sendPill());
  ASSERT_EQ(page.runs().size(), 2u);
  ASSERT_TRUE(ended(page.runs().card(0)));
  // Searches the record of calls after both runs have ended, so neither of them was given the
  // option.
  EXPECT_EQ(fakes.claudeCalls().find("--resume"), std::string::npos) << fakes.claudeCalls();
  // The front run is now the reply. Its task is built from the earlier task, the earlier answer
  // and the new text, in that order.
  EXPECT_EQ(model->agentRuns.get().front()->task,
            AgentCommandBuilder::followUpTask("Plan the option parsing", "Planned it.", "Now add docs"));
}

// Contrasts the two ways to follow up. Claude gets the reply alone together with its session id,
// while Codex gets one text holding the earlier task, its answer and the reply.
TEST_F(AIPageTest, RepliesResumeTheClaudeSessionAndCarryOtherAgentsTasks) {
  makeProjects();
  AIPage page(*model);
  BrowserWindow window(page, 1200, 1000);
  ASSERT_TRUE(catalogFoundClaude());
  startTask(page, "Add a dark mode toggle");
  AgentRunCard& first = page.runs().card(0);
  ASSERT_TRUE(ended(first));

  first.replyField().setText("   ");
  EXPECT_TRUE(first.sendPill().isDimmed());
  // A dimmed pill still receives the click, so the handler itself has to turn a blank reply away.
  // The text stays in the field, unlike that of a sent reply.
  click(first.sendPill());
  EXPECT_EQ(model->agentRuns.get().size(), 1u) << "a blank reply starts nothing";
  EXPECT_EQ(first.replyField().text(), "   ");
  first.replyField().setText("Now add docs");
  EXPECT_FALSE(first.sendPill().isDimmed());
  click(first.sendPill());
  ASSERT_EQ(page.runs().size(), 2u);
  EXPECT_EQ(first.replyField().text(), "") << "a sent reply leaves the field";
  // New runs go in at the front, so index 0 is the reply and `first` now refers to the card at
  // index 1. The arrow marks the card of the follow-up, not the one it answers.
  AgentRunCard& reply = page.runs().card(0);
  EXPECT_TRUE(reply.showsReplyArrow());
  EXPECT_FALSE(first.showsReplyArrow());
  EXPECT_EQ(reply.taskLabel().get_text(), "Now add docs");
  ASSERT_TRUE(ended(reply));
  // The `--` ends the options, so a reply that begins with a dash, such as "-v", is still read as
  // text.
  EXPECT_NE(fakes.claudeCalls().find("--resume sess-42 -- Now add docs"), std::string::npos) << fakes.claudeCalls();
  EXPECT_EQ(reply.answerLabel().get_text(), "Resumed sess-42: Now add docs");

  // Codex has no session: its reply carries the earlier task and answer.
  click(page.tile(AgentKind::codex).chooseButton());
  // Choosing one tile unselects the other, and runs started from the composer after this go to
  // Codex.
  EXPECT_TRUE(page.tile(AgentKind::codex).selected());
  EXPECT_FALSE(page.tile(AgentKind::claude).selected());
  startTask(page, "Fix the build");
  AgentRunCard& codex = page.runs().card(0);
  ASSERT_TRUE(ended(codex));
  EXPECT_EQ(shownSteps(codex), "Reading the project\ntests passed\nFixed the build\n");
  codex.replyField().setText("and the docs");
  click(codex.sendPill());
  // Asks for index 0 again, since `codex` keeps referring to the run that was answered.
  ASSERT_TRUE(ended(page.runs().card(0)));
  EXPECT_EQ(page.runs().card(0).taskLabel().get_text(), "and the docs");
  // The text handed to the agent holds the earlier exchange, while the card above shows just what
  // the user typed.
  EXPECT_NE(fakes.codexTasks().find("Earlier in this project you were asked:\n\nFix the build\n\nYou answered:\n\n"
                                    "Fixed the build\n\nFollow-up:\n\nand the docs\n"),
            std::string::npos)
      << fakes.codexTasks();
}

// Goes through the states a tile can show here: installed, not installed, and a custom agent
// before and after its command is set. Then it checks the grid's measures and signing in.
TEST_F(AIPageTest, TilesSayWhatIsInstalledAndOfferWhatApplies) {
  makeProjects();
  AIPage page(*model);
  BrowserWindow window(page, 1200, 1000);
  ASSERT_TRUE(catalogFoundClaude());
  AgentTile& claude = page.tile(AgentKind::claude);
  EXPECT_TRUE(claude.selected()) << "the settings' default agent";
  EXPECT_TRUE(claude.signInButton().get_visible());
  EXPECT_FALSE(claude.copyButton().get_visible());

  AgentTile& gemini = page.tile(AgentKind::gemini);
  EXPECT_EQ(gemini.statusLabel().get_text(), "Not installed");
  // Mapped is asked for, not merely visible: a label can be set visible while a parent keeps it
  // off the screen.
  EXPECT_TRUE(gemini.noticeLabel().get_mapped());
  // The notice shows whole in the tile.
  const auto whole = quor::notice(AgentKind::gemini);
  ASSERT_TRUE(whole);
  // Whether a label is cut with an ellipsis depends on the width it was given, so the layout has
  // to settle first.
  window.settle();
  EXPECT_EQ(gemini.noticeLabel().get_text().raw(), std::string(*whole));
  EXPECT_FALSE(gemini.noticeLabel().get_layout()->is_ellipsized());
  EXPECT_FALSE(gemini.signInButton().get_visible());
  click(gemini.copyButton());
  EXPECT_EQ(desktop->copied, std::vector<std::string>{"npm install -g @google/gemini-cli"});
  EXPECT_EQ(page.tile(AgentKind::antigravity).statusLabel().get_text(), "Not installed");

  AgentTile& custom = page.tile(AgentKind::custom);
  // The no-break spaces around the arrow keep the settings path together when the label wraps.
  EXPECT_EQ(custom.statusLabel().get_text(), "Set its command in Settings\u00a0→\u00a0AI");
  EXPECT_TRUE(custom.statusLabel().has_css_class("quor-ai-faint")) << "green says it is ready to run";
  EXPECT_FALSE(custom.signInButton().get_visible() || custom.copyButton().get_visible());
  model->settings().settings().modify([](AppSettings& settings) { settings.customAgentCommand = "aider --yes"; });
  // Read directly after the setting changed, on a page that was not rebuilt: the tile follows the
  // settings by itself.
  EXPECT_EQ(custom.statusLabel().get_text(), "aider --yes");
  EXPECT_TRUE(custom.statusLabel().has_css_class("quor-ai-good"));
  click(custom.chooseButton());
  EXPECT_FALSE(page.composer().terminalPill().get_visible()) << "the custom agent is never probed";
  click(claude.chooseButton());
  EXPECT_TRUE(page.composer().terminalPill().get_visible());

  // The expected count comes from the grid's real width, so the check does not depend on how much
  // room the window leaves it. The lower bound of 3 makes sure that several columns are tested at
  // all.
  const int columns = AgentTileGrid::layout(page.tileGrid().get_width()).columns;
  EXPECT_EQ(page.tileGrid().columns(), columns);
  EXPECT_GE(columns, 3);
  for (AgentKind kind : {AgentKind::claude, AgentKind::codex}) {
    const int width = page.tile(kind).get_width();
    EXPECT_TRUE(width >= 230 && width <= 320) << width;
  }

  // Sign in types the agent's sign-in command into a terminal in the projects folder.
  click(claude.signInButton());
  // Signing in opens a single session and moves the model to the terminal tab of the projects
  // folder, so the user sees the command being typed.
  EXPECT_EQ(model->terminals().sessions().size(), 1u);
  EXPECT_EQ(model->page.get(), AppPage::folder(root.path().string()));
  EXPECT_EQ(model->detailTab.get(), DetailTab::terminal);
}

// Tries two refusals in turn, a blank task and a vanished project. In both the start pill is
// dimmed but clicked all the same, no run is added and the text stays in the editor.
TEST_F(AIPageTest, TheComposerRefusesABlankTaskAndAProjectThatIsGone) {
  makeProjects();
  AIPage page(*model);
  BrowserWindow window(page, 1200, 1000);
  AIComposerCard& composer = page.composer();
  EXPECT_EQ(composer.projectMenu().shownTitle(), "blog") << "the first project until one is chosen";
  EXPECT_TRUE(composer.editor().showsPlaceholder());
  // One space separates two rules: the placeholder goes by whether there is any text, the start
  // pill by whether something is left of it without blanks.
  composer.editor().setText(" ");
  EXPECT_FALSE(composer.editor().showsPlaceholder()) << "a single space hides the placeholder";
  EXPECT_TRUE(composer.startPill().isDimmed());
  click(composer.startPill());
  EXPECT_TRUE(composer.errorLabel().get_visible());
  EXPECT_EQ(composer.errorLabel().get_text(), "Describe the task first.");
  EXPECT_TRUE(model->agentRuns.get().empty());
  EXPECT_EQ(composer.editor().text(), " ");

  // Index 2 is the third segment, full autonomy, the one whose explanation is styled as a warning.
  click(composer.picker().segment(2));
  EXPECT_EQ(page.state().autonomy, AgentAutonomy::full);
  EXPECT_TRUE(composer.explanation().has_css_class("quor-ai-warn"));
  EXPECT_EQ(composer.explanation().label().get_text(), "Edits files and runs any command without asking. Use with care.");

  // The chosen project is rescanned away: the composer says so and starts nothing anywhere.
  click(composer.projectMenu().item(1));
  composer.editor().setText("Tidy the checkout");
  // The folder is removed from disk first, so that the scan finds blog alone.
  std::filesystem::remove_all(root / "shop");
  scan();
  EXPECT_EQ(model->projects.get().size(), 1u);
  // The menu does not fall back to blog, though that is the default before a choice is made: the
  // task would otherwise run in a project the user never picked.
  EXPECT_EQ(composer.projectMenu().shownTitle(), "Choose a project");
  EXPECT_TRUE(composer.startPill().isDimmed());
  EXPECT_FALSE(composer.terminalPill().get_visible());
  click(composer.startPill());
  EXPECT_TRUE(model->agentRuns.get().empty());
  EXPECT_EQ(composer.editor().text(), "Tidy the checkout");
}

// Pango breaks a word too long for its line by shaping the rest of it again for each line, so a
// one-line note of 64 KB held the window for seconds under word wrapping.
TEST_F(AIPageTest, AOneLineTaskIsWrappedAtAnyCharacterAndHandedOverWhole) {
  makeProjects();
  const Project shop = projectNamed("shop");
  // 102,400 letters without a space, so there is no place to break between words.
  const std::string notes(100 * 1024, 'x');
  const auto task = model->addTask("Read the notes", notes, shop);
  model->draftAgentTask(*task, shop);
  AIPage page(*model);
  BrowserWindow window(page, 1200, 1000);
  auto& editor = page.composer().editor();
  EXPECT_EQ(editor.text(), "Read the notes\n\n" + notes);
  // Wrapping at any character spares the search for word breaks in a word this long; the card's
  // label below does the same.
  EXPECT_EQ(editor.view().get_wrap_mode(), Gtk::WrapMode::CHAR);

  click(page.composer().startPill());
  ASSERT_EQ(page.runs().size(), 1u);
  AgentRunCard& card = page.runs().card(0);
  EXPECT_EQ(card.run()->task, "Read the notes\n\n" + notes) << "the agent is handed the whole text";
  // The label gets a shortened text under the same size bound as a step, while the run keeps all
  // of it. Showing less must not mean sending less.
  EXPECT_LE(card.taskLabel().get_text().size(), StepRow::shownTextBytes + 64);
  EXPECT_EQ(card.taskLabel().get_wrap_mode(), Pango::WrapMode::CHAR);
  ASSERT_TRUE(ended(card));

  // Words of a usual length wrap between words again.
  editor.setText("Ship the settings toggle behind a flag " + std::string(400, 'y'));
  // The mode is chosen anew for each text, so the editor does not stay in character wrapping after
  // one long task. A word of 400 letters still counts as usual.
  EXPECT_EQ(editor.view().get_wrap_mode(), Gtk::WrapMode::WORD_CHAR);
}

TEST_F(AIPageTest, AMegabyteStepIsShownCut) {
  makeProjects();
  AIPage page(*model);
  BrowserWindow window(page, 1200, 1000);
  startTask(page, "print a huge log");
  AgentRunCard& card = page.runs().card(0);
  ASSERT_TRUE(ended(card));
  EXPECT_EQ(card.badgeText(), "Done");
  // The end is reported at most a second after the agent exits, when reading a megabyte takes
  // longer (a sanitizer build): its steps may come after it.
  ASSERT_TRUE(eventually([&] { return card.run()->events.get().size() == 2; }));
  // Called directly so that the rows match the events just waited for, whenever the card would
  // next have drawn itself.
  card.renderSteps();
  ASSERT_EQ(card.stepRows().size(), 2u);
  const std::string shown = card.stepRows()[0]->shownText();
  // The 64 bytes beyond the limit leave room for the note that says the text was cut.
  EXPECT_LT(shown.size(), StepRow::shownTextBytes + 64);
  // On failure just the last 40 bytes are printed, enough to see the note without filling the log.
  EXPECT_TRUE(shown.ends_with("(cut at 4 KiB)")) << shown.substr(shown.size() - 40);
}

}  // namespace
}  // namespace quor::test

namespace quor::test {
namespace {

// An agent that ends well without printing a thing says so where its steps would be: an empty
// card under "Done" would read as work done.
TEST_F(AIPageTest, ARunThatPrintedNothingSaysSo) {
  makeProjects();
  AIPage page(*model);
  BrowserWindow window(page, 1200, 1000);
  // The task is passed to the custom command as an argument. `true` ignores it and prints nothing,
  // while `echo done` prints "done tidy up", so the two rounds cover silence and its opposite.
  for (const char* command : {"true", "echo done"}) {
    SCOPED_TRACE(command);
    model->settings().settings().modify([&](AppSettings& settings) { settings.customAgentCommand = command; });
    ASSERT_TRUE(model->startAgent(AgentKind::custom, "tidy up", projectNamed("shop")));
    // Both rounds use the same page, and the newest run is at index 0, so this is the card of the
    // command just started.
    AgentRunCard& card = page.runs().card(0);
    ASSERT_TRUE(ended(card));
    window.settle();
    EXPECT_EQ(card.badgeText(), "Done");
    const bool silent = std::string(command) == "true";
    EXPECT_EQ(card.showsSilence(), silent);
    if (silent) {
      EXPECT_EQ(card.silenceLabel().get_text(), "Custom agent printed nothing.");
      window.shoot("ai-page-printed-nothing-light");
    } else {
      EXPECT_EQ(shownSteps(card), "done tidy up\n");
    }
  }
}

// The link is dropped when the run starts, not when it ends. The run then succeeds, which would
// tick off a linked task, and the blog task is still the one left open.
TEST_F(AIPageTest, ARunNeverTicksOffATaskOfAnotherProject) {
  makeProjects();
  const Project shop = projectNamed("shop"), blog = projectNamed("blog");
  const auto blogTask = model->addTask("Blog chore", "", blog);
  model->settings().settings().modify([](AppSettings& settings) { settings.customAgentCommand = "echo done"; });
  const auto run = model->startAgent(AgentKind::custom, "tidy up", shop, blogTask);
  ASSERT_TRUE(run);
  EXPECT_EQ(run->linkedTaskID, std::nullopt);
  ASSERT_TRUE(eventually([&] { return !run->isRunning(); }));
  EXPECT_EQ(run->status.get(), AgentRun::Status::succeeded());
  EXPECT_EQ(model->openTaskCount(), 1);
}

}  // namespace
}  // namespace quor::test
