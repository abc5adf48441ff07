/*
 * These tests pin the exact shell lines that AgentCommandBuilder makes to start an agent, from its
 * kind, autonomy level, custom template, session id and detected path. The expected lines hold the
 * quoted variable QUOR_TASK where the task belongs, so the task's text stays out of them. Most
 * tests call the builder directly and compare whole strings, which makes a changed flag, space or
 * quote fail; one runs the probe program instead and reads what it prints. The cases keep no state
 * between them, so they can run in any order.
 */
#include <gtest/gtest.h>

#include "QuorCore/agents/AgentCommandBuilder.hpp"
#include "Support/TestEnvironment.hpp"

namespace quor {
namespace {

// The double quotes belong to the value: with them the shell passes the expanded task as one
// argument, whatever spaces or line breaks it holds.
constexpr std::string_view task = R"("$QUOR_TASK")";

// Joins the pieces with nothing between them, so a piece that needs a space after it must end in
// one, as the prefixes below do.
std::string line(std::initializer_list<std::string_view> pieces) {
  std::string text;
  for (auto piece : pieces) text += piece;
  return text;
}

// Crosses the four built-in kinds with the three levels, twelve lines in all. The custom kind has
// no line of its own and is covered by CustomTemplateRules.
TEST(AgentCommandLines, EveryKindAndLevel) {
  struct Case {
    AgentKind kind;
    AgentAutonomy level;
    std::string expected;
  };
  const std::string claude = "claude -p --output-format stream-json --verbose ";
  const std::string codex = "codex exec --skip-git-repo-check ";
  // The assignment in front holds for this one command and puts the user's local bin folder first
  // in its search path. The shell expands HOME and PATH, not the builder.
  const std::string agy = R"(PATH="$HOME/.local/bin:$PATH" agy )";
  const std::vector<Case> cases{
      {AgentKind::claude, AgentAutonomy::plan,
       line({claude, "--permission-mode plan --permission-prompts none -- ", task})},
      {AgentKind::claude, AgentAutonomy::edit,
       line({claude, "--permission-mode acceptEdits --permission-prompts none -- ", task})},
      {AgentKind::claude, AgentAutonomy::full, line({claude, "--dangerously-skip-permissions -- ", task})},
      {AgentKind::codex, AgentAutonomy::plan, line({codex, "--sandbox read-only -- ", task})},
      {AgentKind::codex, AgentAutonomy::edit, line({codex, "--full-auto -- ", task})},
      {AgentKind::codex, AgentAutonomy::full,
       line({codex, "--dangerously-bypass-approvals-and-sandbox -- ", task})},
      {AgentKind::gemini, AgentAutonomy::plan, line({"gemini --prompt=", task})},
      {AgentKind::gemini, AgentAutonomy::edit, line({"gemini --approval-mode auto_edit --prompt=", task})},
      {AgentKind::gemini, AgentAutonomy::full, line({"gemini --yolo --prompt=", task})},
      {AgentKind::antigravity, AgentAutonomy::plan, line({agy, "--mode plan -p ", task})},
      {AgentKind::antigravity, AgentAutonomy::edit, line({agy, "--mode accept-edits -p ", task})},
      {AgentKind::antigravity, AgentAutonomy::full, line({agy, "--dangerously-skip-permissions -p ", task})},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(rawValue(c.kind)) + " " + std::string(rawValue(c.level)));
    // A template is passed on purpose: it must leave the line of a built-in kind as it is.
    EXPECT_EQ(AgentCommandBuilder::command(c.kind, c.level, "ignored template", std::nullopt), c.expected);
    // Only claude resumes; a session id changes nothing for the others.
    if (c.kind != AgentKind::claude) {
      // The id has a form that claude would resume, so a missing resume flag here comes from the
      // kind and not from a refused id.
      EXPECT_EQ(AgentCommandBuilder::command(c.kind, c.level, std::nullopt, "abc"), c.expected);
    }
  }
}

// Quoting keeps a session id from the shell, not from claude's own option parser: only an id of
// the form agents give is resumed; any other is left out, so the reply starts afresh.
TEST(AgentCommandLines, ClaudeResumesOnlyASessionIDOfTheFormAgentsGive) {
  // Fixes the kind and level so that the session id is all that varies between the cases.
  const auto withSession = [](std::optional<std::string> id) {
    return AgentCommandBuilder::command(AgentKind::claude, AgentAutonomy::plan, std::nullopt, id);
  };
  // Ends without a space, because what follows differs: either the resume flag or the bare double
  // dash that closes the options.
  const std::string prefix = "claude -p --output-format stream-json --verbose --permission-mode plan "
                             "--permission-prompts none";
  const std::string fresh = prefix + " -- " + std::string(task);
  // Letters, digits and inner hyphens pass, and the id then appears in single quotes. A leading
  // hyphen, a space, an underscore, a quote, a line break or a byte outside ASCII makes the
  // builder drop the id whole; it is not escaped or shortened.
  const std::vector<std::pair<std::string, std::string>> cases{
      {"4f3c2a1e-8b7d-4c6a-9e5f-0a1b2c3d4e5f", prefix + " --resume '4f3c2a1e-8b7d-4c6a-9e5f-0a1b2c3d4e5f' -- " + std::string(task)},
      {"sess-42", prefix + " --resume 'sess-42' -- " + std::string(task)},
      {"S1", prefix + " --resume 'S1' -- " + std::string(task)},
      {"--dangerously-skip-permissions", fresh},
      {"-p", fresh},
      {"-", fresh},
      {"", fresh},
      {"it's $(x)", fresh},
      {"sess 42", fresh},
      {"sess_42", fresh},
      {"s\n--yolo", fresh},
      {"caf\xC3\xA9", fresh},
  };
  // Here line is the expected text of the case and hides the helper function of the same name.
  for (const auto& [id, line] : cases) {
    EXPECT_EQ(withSession(id), line) << id;
    // The table has no column for validity: an id counts as valid exactly when its expected line
    // differs from the fresh one. This holds isSessionID and command to the same rule.
    EXPECT_EQ(AgentCommandBuilder::isSessionID(id), line != fresh) << id;
  }
  EXPECT_EQ(withSession(std::nullopt), fresh);
}

// Runs the built probe through a shell, so its argument reading is tested along with the builder.
TEST(AgentCommandLines, TheProbeShowsTheLineARunStarts) {
  // Ends in a space because the id is appended directly. The shell sees the id unquoted, so only
  // ids without characters special to it fit here.
  const std::string probe = std::string(QUOR_PROBE_PATH) + " agent-cmd claude plan --session ";
  const std::string prefix = "claude -p --output-format stream-json --verbose --permission-mode plan "
                             "--permission-prompts none";
  EXPECT_EQ(test::shellOutput(probe + "sess-42"), prefix + " --resume 'sess-42' -- " + std::string(task) + "\n");
  // The probe must take this text as the value of its session option, although it looks like an
  // option itself.
  EXPECT_EQ(test::shellOutput(probe + "--dangerously-skip-permissions"), prefix + " -- " + std::string(task) + "\n");
}

// A custom template is trimmed, and the task is appended only if the template does not already
// name the variable. With no template, or one of blanks, there is no command at all.
TEST(AgentCommandLines, CustomTemplateRules) {
  struct Case {
    std::optional<std::string> templateText;
    std::optional<std::string> expected;
  };
  // For example, the template with my-agent loses its outer blanks, names no variable, and so
  // gains a space and the quoted task. The one with run names it, so it is only trimmed, and its
  // unquoted use stays as the user wrote it.
  const std::vector<Case> cases{
      {std::nullopt, std::nullopt},
      {"", std::nullopt},
      {"  \n\t \n", std::nullopt},
      {"  my-agent --go\n", line({"my-agent --go ", task})},
      {" run $QUOR_TASK now ", "run $QUOR_TASK now"},
      {"x \"$QUOR_TASK\" | tee log", "x \"$QUOR_TASK\" | tee log"},
      {"mytool $QUOR_TASK", "mytool $QUOR_TASK"},
      // The braced forms name the task too; a longer name is another variable's.
      {"mytool ${QUOR_TASK}", "mytool ${QUOR_TASK}"},
      {"run --task=\"${QUOR_TASK}\"", "run --task=\"${QUOR_TASK}\""},
      {"mytool \"${QUOR_TASK:-say hello}\"", "mytool \"${QUOR_TASK:-say hello}\""},
      {"mytool \"$QUOR_TASK_EXTRA\"", line({"mytool \"$QUOR_TASK_EXTRA\" ", task})},
      {"mytool ${QUOR_TASKS}", line({"mytool ${QUOR_TASKS} ", task})},
      {"mytool --about QUOR_TASK", line({"mytool --about QUOR_TASK ", task})},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.templateText.value_or("<none>"));
    // Neither the level nor the session id may alter a custom line, so the same expectation serves
    // every level.
    for (AgentAutonomy level : allCases<AgentAutonomy>())
      EXPECT_EQ(AgentCommandBuilder::command(AgentKind::custom, level, c.templateText, "session"), c.expected);
  }
}

TEST(AgentCommandLines, FollowUpCarriesTheEarlierExchange) {
  EXPECT_EQ(AgentCommandBuilder::followUpTask("Fix it", "Done, fixed.", "Add a test"),
            "Earlier in this project you were asked:\n\nFix it\n\nYou answered:\n\nDone, fixed.\n\n"
            "Follow-up:\n\nAdd a test");
  // Without an earlier answer its heading goes too, so the agent never reads an announced but
  // missing reply.
  EXPECT_EQ(AgentCommandBuilder::followUpTask("Fix it", "", "Add a test"),
            "Earlier in this project you were asked:\n\nFix it\n\nFollow-up:\n\nAdd a test");
}

// The task is never typed: the line names the variable the terminal's shell holds it in, and a
// task of blanks starts the agent without one.
TEST(AgentCommandLines, InteractiveLinesNameTheTaskVariable) {
  struct Case {
    AgentKind kind;
    std::string task;
    std::optional<std::string> expected;
  };
  // The second task holds a quote, a command substitution and a control character, and none of
  // them reaches the line. A task with some text between blanks still counts as a task, while one
  // of blanks alone leaves just the program. The custom kind has no interactive line.
  const std::vector<Case> cases{
      {AgentKind::claude, "fix it", "claude -- \"$QUOR_TASK\""},
      {AgentKind::codex, "don't $(rm -rf x)\x03", "codex -- \"$QUOR_TASK\""},
      {AgentKind::gemini, "", "gemini"},
      {AgentKind::claude, " \n\t", "claude"},
      {AgentKind::antigravity, " a\nb ", "PATH=\"$HOME/.local/bin:$PATH\" agy -i \"$QUOR_TASK\""},
      {AgentKind::antigravity, "", "PATH=\"$HOME/.local/bin:$PATH\" agy"},
      {AgentKind::custom, "anything", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(AgentCommandBuilder::interactiveCommand(c.kind, c.task), c.expected);
}

// Detection found the program at a path the run's shell may not search: every line runs it by
// that path, quoted.
TEST(AgentCommandLines, ADetectedProgramRunsByItsPath) {
  const std::string claude = "/home/me/.local/bin/claude";
  // The space in the folder name would split the path into two words if the builder left it
  // unquoted.
  const std::string agy = "/home/me/my tools/agy";
  EXPECT_EQ(AgentCommandBuilder::command(AgentKind::claude, AgentAutonomy::full, std::nullopt, std::nullopt, claude),
            line({"'/home/me/.local/bin/claude' -p --output-format stream-json --verbose "
                  "--dangerously-skip-permissions -- ", task}));
  EXPECT_EQ(
      AgentCommandBuilder::command(AgentKind::gemini, AgentAutonomy::plan, std::nullopt, std::nullopt, "/g/gemini"),
      line({"'/g/gemini' --prompt=", task}));
  // With a known path the PATH assignment is gone, since the shell no longer has to search for the
  // program.
  EXPECT_EQ(AgentCommandBuilder::command(AgentKind::antigravity, AgentAutonomy::plan, std::nullopt, std::nullopt, agy),
            line({"'/home/me/my tools/agy' --mode plan -p ", task}));
  // A custom template names its own program, so the detected path is ignored.
  EXPECT_EQ(AgentCommandBuilder::command(AgentKind::custom, AgentAutonomy::plan, "mine", std::nullopt, claude),
            line({"mine ", task}));
  EXPECT_EQ(AgentCommandBuilder::interactiveCommand(AgentKind::claude, "fix it", claude),
            "'/home/me/.local/bin/claude' -- \"$QUOR_TASK\"");
  EXPECT_EQ(AgentCommandBuilder::interactiveCommand(AgentKind::antigravity, "fix it", agy),
            "'/home/me/my tools/agy' -i \"$QUOR_TASK\"");
  // Only the program's name is replaced by the quoted path; the login argument stays outside the
  // quotes, or the shell would look for a file with that whole name.
  EXPECT_EQ(AgentCommandBuilder::signInCommand(AgentKind::codex, "/c/codex"), "'/c/codex' login");
  EXPECT_EQ(AgentCommandBuilder::signInCommand(AgentKind::codex, std::nullopt), "codex login");
  EXPECT_EQ(AgentCommandBuilder::signInCommand(AgentKind::custom, claude), std::nullopt);
}

}  // namespace
}  // namespace quor
