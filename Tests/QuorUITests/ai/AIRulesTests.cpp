// What the AI views decide without a window: agent and tool symbols, what a tile says and
// offers, the composers' rules and texts, and the run card's texts.
#include <gtest/gtest.h>

#include "QuorKit/RawValue.hpp"
#include "QuorUI/ai/AgentLook.hpp"
#include "QuorUI/ai/ComposerState.hpp"
#include "QuorUI/ai/RunCardText.hpp"
#include "QuorUI/design/Symbols.hpp"

namespace quor {
namespace {

using namespace std::chrono_literals;

// Checks plain functions and one small state object by exact value: statuses, drafts, events and
// times are built by hand, and the returned texts and flags are compared. AgentLook and
// AgentTileFacts turn an agent into symbols and a tile. ComposerState holds the chosen project,
// text and linked task until a start, and RunCardText turns a run's status and events into words.
// Each test builds its own values, so the tests can run in any order. Within the draft test,
// though, each step builds on the state left by the one before.
TEST(AgentLookRules, EveryAgentAndToolHasItsSymbolAndTheSymbolsExist) {
  const std::vector<std::pair<AgentKind, std::string>> agents{
      {AgentKind::claude, "asterisk"},
      {AgentKind::codex, "chevron.left.forwardslash.chevron.right"},
      {AgentKind::gemini, "sparkle"},
      {AgentKind::antigravity, "atom"},
      {AgentKind::custom, "terminal"}};
  for (const auto& [kind, symbol] : agents) {
    // A name can equal the expected one and still be absent from the symbol table, so both are
    // checked.
    EXPECT_EQ(AgentLook::symbol(kind), symbol);
    EXPECT_TRUE(Symbols::table().contains(symbol)) << symbol;
  }
  // Tool names match by exact case: "Bash" gets the terminal, while "bash" falls to the wrench, as
  // do the unlisted "WebFetch" and the empty name.
  const std::vector<std::pair<std::string, std::string>> tools{
      {"Edit", "pencil"}, {"Write", "pencil"}, {"MultiEdit", "pencil"}, {"Bash", "terminal"},
      {"Read", "doc.text"}, {"Grep", "magnifyingglass"}, {"Glob", "magnifyingglass"},
      {"bash", "wrench.and.screwdriver"}, {"WebFetch", "wrench.and.screwdriver"}, {"", "wrench.and.screwdriver"}};
  for (const auto& [name, symbol] : tools) {
    EXPECT_EQ(AgentLook::toolSymbol(name), symbol) << name;
    EXPECT_TRUE(Symbols::table().contains(symbol)) << symbol;
  }
}

TEST(AgentTileRules, StatusLineAndButtonsFollowTheCatalog) {
  // Named, not braced into the table: g++ 12 takes a braced optional in it for uninitialised.
  const AgentStatus missing{}, found{true, "2.1.0 (Claude Code)", std::nullopt},
      foundNoVersion{true, std::nullopt, std::nullopt}, agyWithVersion{true, "agy 0.4", std::nullopt};
  // For Antigravity the status alone does not settle the tile: the same found status reads
  // "Installed · agy" when agyFound is true and "App only" when it is false.
  struct Case {
    AgentKind kind;
    AgentStatus status;
    bool agyFound;
    std::string custom;
    AgentTileFacts facts;
  };
  const std::vector<Case> cases{
      {AgentKind::claude, found, false, "", {"Installed · 2.1.0 (Claude Code)", true, std::nullopt, true, false}},
      {AgentKind::codex, foundNoVersion, false, "", {"Installed · ", true, std::nullopt, true, false}},
      {AgentKind::codex, missing, false, "", {"Not installed", false, std::nullopt, false, true}},
      {AgentKind::antigravity, agyWithVersion, true, "", {"Installed · agy 0.4", true, std::nullopt, true, false}},
      {AgentKind::antigravity, foundNoVersion, true, "", {"Installed · agy", true, std::nullopt, true, false}},
      // Only the application: it can take tasks, but offers the command-line install too.
      {AgentKind::antigravity, foundNoVersion, false, "",
       {"App only · install the agy CLI to run tasks here", true, std::nullopt, true, true}},
      {AgentKind::antigravity, missing, false, "", {"Not installed", false, std::nullopt, false, true}},
      {AgentKind::custom, foundNoVersion, false, "  aider --yes ", {"  aider --yes ", true, std::nullopt, false, false}},
      {AgentKind::custom, foundNoVersion, false, "", {"Set its command in Settings\u00a0→\u00a0AI", false, std::nullopt, false, false}},
      {AgentKind::custom, foundNoVersion, false, "   ", {"Set its command in Settings\u00a0→\u00a0AI", false, std::nullopt, false, false}},
      {AgentKind::custom, foundNoVersion, false, " \t\n", {"Set its command in Settings\u00a0→\u00a0AI", false, std::nullopt, false, false}},
  };
  for (const auto& each : cases)
    EXPECT_EQ(AgentTileFacts::of(each.kind, each.status, each.agyFound, each.custom), each.facts)
        << rawValue(each.kind) << " " << each.facts.statusLine;
  // Gemini stands outside the table because only the start of its notice is fixed here. The ASSERT
  // ends the test before an empty optional would be dereferenced.
  const auto gemini = AgentTileFacts::of(AgentKind::gemini, missing, false, "");
  ASSERT_TRUE(gemini.notice);
  EXPECT_TRUE(gemini.notice->starts_with("Replaced by Antigravity CLI"));
}

// The first field and the path are the same string, so "/p/blog" is what ComposerState::projectID
// must hold to choose aiProject("blog").
Project aiProject(const std::string& name) { return Project{"/p/" + name, name, "/p/" + name, {}}; }

// An unset choice falls back to the first project, but a set one that matches nothing gives
// nullopt. Falling back there too would send a task to a project the user did not pick.
TEST(ComposerRules, AChosenProjectThatIsGoneIsNeverReplacedByAnother) {
  const std::vector<Project> projects{aiProject("shop"), aiProject("blog")};
  ComposerState state;
  EXPECT_EQ(state.project(projects)->name, "shop") << "nothing chosen: the first project";
  // Even with nothing chosen there may be no first project, so callers must check the result
  // before reading it.
  EXPECT_EQ(state.project({}), std::nullopt);
  state.projectID = "/p/blog";
  EXPECT_EQ(state.project(projects)->name, "blog");
  state.projectID = "/p/old";
  EXPECT_EQ(state.project(projects), std::nullopt) << "the chosen aiProject was rescanned away";
  EXPECT_EQ(ComposerText::projectMenuTitle(state.project(projects)), "Choose a project");
  EXPECT_EQ(ComposerText::projectMenuTitle(projects[1]), "blog");
}

TEST(ComposerRules, DraftsTextsLinksAndTheBlankTask) {
  ComposerState state;
  state.text = "typed";
  const AgentDraft draft{"/p/blog", "Ship it\n\nnotes", "TASK-1"};
  EXPECT_FALSE(state.takeDraft(std::nullopt));
  // The second argument limits which project's draft is accepted. A refused draft must also leave
  // the state alone, which the unchanged "typed" shows.
  EXPECT_FALSE(state.takeDraft(draft, std::string("/p/shop"))) << "a panel takes only its aiProject's drafts";
  EXPECT_EQ(state.text, "typed");
  // Without that limit the draft is taken whole: its text replaces what was typed instead of
  // joining it, and its project and task are set with it.
  EXPECT_TRUE(state.takeDraft(draft));
  EXPECT_EQ(state.text, "Ship it\n\nnotes");
  EXPECT_EQ(state.projectID, "/p/blog");
  EXPECT_EQ(state.linkedTaskID, "TASK-1");

  const std::vector<ProjectTask> tasks{{"TASK-0", "/p/shop", "shop", "a", "", {}, std::nullopt},
                                       {"TASK-1", "/p/blog", "blog", "b", "", {}, std::nullopt}};
  // The task is looked up by its ID, not its place: TASK-1 is the second entry. An ID no task has
  // gives nullopt.
  EXPECT_EQ(state.linkedTask(tasks)->title, "b");
  state.linkedTaskID = "DELETED";
  EXPECT_EQ(state.linkedTask(tasks), std::nullopt);

  for (const std::string blank : {"", " ", " \n\t "}) {
    state.text = blank;
    EXPECT_FALSE(state.hasTask()) << "[" << blank << "]";
  }
  // Spaces around a word do not make the task blank.
  state.text = " x ";
  EXPECT_TRUE(state.hasTask());
  // The link still holds "DELETED" here, so the nullopt below shows that started() clears it along
  // with the text.
  state.started();
  EXPECT_EQ(state.text, "");
  EXPECT_EQ(state.linkedTaskID, std::nullopt);
  EXPECT_EQ(state.projectID, "/p/blog") << "the next task goes to the same place";

  AppSettings settings = AppSettings::defaults();
  settings.defaultAgent = AgentKind::codex;
  settings.agentAutonomy = AgentAutonomy::full;
  state.appear(settings);
  EXPECT_EQ(state.agent, AgentKind::codex);
  EXPECT_EQ(state.autonomy, AgentAutonomy::full);
}

TEST(ComposerRules, Texts) {
  EXPECT_TRUE(ComposerText::opensApp(AgentKind::antigravity, false));
  EXPECT_FALSE(ComposerText::opensApp(AgentKind::antigravity, true));
  EXPECT_FALSE(ComposerText::opensApp(AgentKind::claude, false));
  EXPECT_EQ(ComposerText::pageStartTitle(true), "Open in Antigravity");
  EXPECT_EQ(ComposerText::pageStartTitle(false), "Start");
  EXPECT_EQ(ComposerText::panelStartTitle(true), "Open");
  EXPECT_EQ(ComposerText::panelPlaceholder(AgentKind::codex, "shop"), "What should Codex do in shop?");
  // False as the second argument adds the "(not installed)" suffix.
  EXPECT_EQ(ComposerText::agentMenuTitle(AgentKind::gemini, false), "Gemini CLI (not installed)");
  EXPECT_EQ(ComposerText::agentMenuTitle(AgentKind::custom, true), "Custom agent");
  EXPECT_EQ(ComposerText::explanationSymbol(AgentAutonomy::full), "exclamationmark.triangle.fill");
  EXPECT_EQ(ComposerText::explanationSymbol(AgentAutonomy::plan), "info.circle");
  EXPECT_EQ(std::string(ComposerText::pagePlaceholder),
            "Describe what you want done, e.g. \"Add a dark mode toggle to the settings page and write a test for it\"");
}

// Only an agent the catalog looked for and did not find is said to be missing.
TEST(ComposerRules, TheMissingAgentNoteFollowsTheCatalogsLastLook) {
  // Codex has no entry at all, while Gemini has one whose status is not found. Only the second is
  // reported as missing.
  const AgentCatalog::Statuses looked{{AgentKind::claude, {true, "2.1.0", "/usr/bin/claude"}},
                                      {AgentKind::gemini, {}}};
  EXPECT_EQ(ComposerText::missingAgentNote(AgentKind::gemini, looked), "Gemini CLI is not installed.");
  EXPECT_EQ(ComposerText::missingAgentNote(AgentKind::claude, looked), std::nullopt);
  EXPECT_EQ(ComposerText::missingAgentNote(AgentKind::codex, looked), std::nullopt) << "not looked for yet";
  EXPECT_EQ(ComposerText::missingAgentNote(AgentKind::custom, looked), std::nullopt);
}

TEST(RunCardRules, ElapsedTimeIsWholeSecondsAndMinutesWithoutHours) {
  // A fixed start, with the current time passed in as the third argument, keeps the results
  // independent of the real clock.
  const AgentRun::Clock::time_point start{};
  struct Case {
    std::chrono::milliseconds length;
    std::string text;
  };
  // Part seconds are dropped, not rounded: 59900ms reads "59s". Minutes run on past an hour: 3725s
  // is 62 * 60 + 5, so "62m 5s". A current time before the start gives a negative count.
  const std::vector<Case> cases{
      {0ms, "0s"}, {59900ms, "59s"}, {60s, "1m 0s"}, {65s, "1m 5s"}, {3725s, "62m 5s"}, {-3s, "-3s"},
  };
  for (const auto& each : cases)
    EXPECT_EQ(RunCardText::elapsed(start, std::nullopt, start + each.length), each.text);
  EXPECT_EQ(RunCardText::elapsed(start, start + 42s, start + 600s), "42s") << "an ended run stops at its end";
}

TEST(RunCardRules, AFailureIsSaidOnceAndOnlyARunThatRanIsFollowedUp) {
  using Status = AgentRun::Status;
  // The message is the exit code followed by what the program said last. The cases below depend on
  // that tail equalling an answer or a last step.
  const auto notFound = Status::failed("Exited with code 127: bash: line 1: claude: command not found", 127);
  const auto migration = Status::failed("Exited with code 0: The migration failed.", 0);
  EXPECT_EQ(RunCardText::failure(notFound), notFound.failureMessage);
  EXPECT_EQ(RunCardText::failure(Status::succeeded()), std::nullopt);
  EXPECT_EQ(RunCardText::failure(Status::stopped()), std::nullopt);

  struct Case {
    Status status;
    std::optional<std::string> answer;
    bool shows;
  };
  // An answer shows once the run has ended, if it is not empty and the failure does not already
  // say it. The migration run hides "The migration failed." but shows "Migrated three tables."
  const std::vector<Case> answers{
      {Status::running(), "Halfway there", false},
      {Status::succeeded(), "Added the toggle.", true},
      {Status::succeeded(), "", false},
      {Status::stopped(), std::nullopt, false},
      {notFound, "bash: line 1: claude: command not found", false},
      {migration, "The migration failed.", false},
      {migration, "Migrated three tables.", true},
  };
  for (const auto& each : answers)
    EXPECT_EQ(RunCardText::showsAnswer(each.status, each.answer), each.shows) << each.answer.value_or("(none)");

  const std::deque<AgentEvent> said{AgentEvent::tool("Bash", "npm test"),
                                     AgentEvent::text("bash: line 1: claude: command not found")};
  const std::deque<AgentEvent> reported{AgentEvent::text("Looking at the schema."),
                                         AgentEvent::result(false, "The migration failed.", std::nullopt)};
  // Two events, but the last one's text is the tail of the failure, so one is counted. With a
  // different failure or a success, both count.
  EXPECT_EQ(RunCardText::collapsedStepCount(said, notFound), 1u) << "the failure says the last step";
  EXPECT_EQ(RunCardText::collapsedStepCount(reported, migration), 1u);
  EXPECT_EQ(RunCardText::collapsedStepCount(said, migration), 2u);
  EXPECT_EQ(RunCardText::collapsedStepCount(said, Status::succeeded()), 2u);
  // No events must stay at zero: the count is unsigned, and taking one away would wrap to a huge
  // number.
  EXPECT_EQ(RunCardText::collapsedStepCount({}, notFound), 0u);

  EXPECT_FALSE(RunCardText::offersFollowUp(Status::running()));
  EXPECT_TRUE(RunCardText::offersFollowUp(Status::succeeded()));
  EXPECT_TRUE(RunCardText::offersFollowUp(Status::stopped()));
  EXPECT_TRUE(RunCardText::offersFollowUp(migration));
  EXPECT_TRUE(RunCardText::offersFollowUp(Status::failed("Exited with code 1", 1)));
  // Shells exit with 127 when a command is not found and 126 when it cannot be executed, so the
  // agent never ran and there is nothing to reply to. Other failures, even with code 0, keep the
  // follow-up.
  EXPECT_FALSE(RunCardText::offersFollowUp(notFound));
  EXPECT_FALSE(RunCardText::offersFollowUp(Status::failed("Exited with code 126: permission denied", 126)));
}

// What a card shows as a run ends, where the focus is not, is heard with its end.
TEST(RunCardRules, AnEndIsHeardWithWhyItFailedOrWhatItAnswered) {
  using Status = AgentRun::Status;
  const auto notFound = Status::failed("Exited with code 127: claude: command not found", 127);
  struct Case {
    Status status;
    std::optional<std::string> answer;
    std::string heard;
  };
  // The failure is heard once although the answer repeats its tail. An empty failure message or an
  // absent answer leaves no trailing colon.
  for (const auto& each : std::vector<Case>{
           {notFound, "claude: command not found", "Claude Code in shop: Failed: Exited with code 127: claude: command not found"},
           {Status::failed(""), std::nullopt, "Claude Code in shop: Failed"},
           {Status::succeeded(), "Added the toggle.", "Claude Code in shop: Done: Added the toggle."},
           {Status::succeeded(), std::nullopt, "Claude Code in shop: Done"},
           {Status::stopped(), std::nullopt, "Claude Code in shop: Stopped"},
       })
    EXPECT_EQ(RunCardText::ending(AgentKind::claude, "shop", each.status, each.answer), each.heard);
}

TEST(RunCardRules, TaskStepsCostAndBadge) {
  EXPECT_EQ(RunCardText::taskText("Fix the build"), "Fix the build");
  // The text after the last "Follow-up:" marker is the current task, so "first" is skipped. The
  // marker counts only with its blank line, as the next case shows.
  EXPECT_EQ(RunCardText::taskText("Earlier...\n\nFollow-up:\n\nfirst\n\nFollow-up:\n\nand then"), "and then");
  EXPECT_EQ(RunCardText::taskText("Follow-up: no blank line"), "Follow-up: no blank line");
  EXPECT_EQ(RunCardText::cost(0.04219), "$0.042");
  EXPECT_EQ(RunCardText::cost(0), "$0.000");
  // Costs have three decimals: the fourth decimal, 4, rounds down, so this does not become
  // $1000000.000.
  EXPECT_EQ(RunCardText::cost(999999.9994), "$999999.999");
  EXPECT_EQ(RunCardText::firstShownStep(6, false), 0u);
  // Collapsed, the last six steps show: 3000 - 6 = 2994 is the index of the first. With six or
  // fewer it is 0, and no toggle is offered.
  EXPECT_EQ(RunCardText::firstShownStep(3000, false), 2994u);
  EXPECT_EQ(RunCardText::firstShownStep(3000, true), 0u);
  EXPECT_FALSE(RunCardText::offersToggle(6));
  EXPECT_TRUE(RunCardText::offersToggle(7));
  EXPECT_EQ(RunCardText::toggleTitle(false, 7), "Show all 7 steps");
  EXPECT_EQ(RunCardText::toggleTitle(true, 7), "Show less");
  EXPECT_EQ(RunCardText::toolTitle({"Bash", "ls -la"}), "Bash · ls -la");
  // With no detail the separator is dropped too.
  EXPECT_EQ(RunCardText::toolTitle({"Read", ""}), "Read");
  EXPECT_EQ(RunCardText::replyPlaceholder(AgentKind::claude), "Reply to Claude Code…");
  EXPECT_EQ(RunCardText::title(AgentKind::codex, "shop"), "Codex · shop");
  EXPECT_EQ(RunCardText::stopName(AgentKind::codex, "shop"), "Stop Codex in shop");
  EXPECT_EQ(RunCardText::state(AgentKind::codex, "shop", AgentRun::Status::failed("x")), "Codex in shop: Failed");
  EXPECT_EQ(RunCardText::state(AgentKind::codex, "shop", AgentRun::Status::running()), "Codex in shop: Working");
  EXPECT_EQ(RunCardText::stepText(AgentEvent::tool("Read", "README.md")), "Read · README.md");
  EXPECT_EQ(RunCardText::stepText(AgentEvent::text("Looking around.")), "Looking around.");
  // A result is shown by its text alone, as a said step is; a tool step joins its name and detail.
  EXPECT_EQ(RunCardText::stepText(AgentEvent::result(true, "All done", std::nullopt)), "All done");
  EXPECT_EQ(RunCardText::badge(AgentRun::Status::running()), "Working");
  EXPECT_EQ(RunCardText::badge(AgentRun::Status::succeeded()), "Done");
  EXPECT_EQ(RunCardText::badge(AgentRun::Status::stopped()), "Stopped");
  EXPECT_EQ(RunCardText::badge(AgentRun::Status::failed("x")), "Failed");
}

}  // namespace
}  // namespace quor
