/*
 * Feeds lines of agent output to an AgentRun and checks the steps, session, outcome and answer it
 * keeps. Most tests build a run directly and call append with a batch of lines, so no agent
 * process is needed; state builds up across batches, which makes the order of the append calls
 * part of each test. The Claude kind has its JSON lines interpreted, while the Codex kind has each
 * line taken as text. The last test goes through real pipes instead, with a shell writing a
 * broken-up stream into the probe program.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "QuorKit/ChildProcess.hpp"
#include "QuorCore/agents/AgentKindInfo.hpp"
#include "QuorCore/projects/CommandBuilder.hpp"
#include "QuorProcess/AgentRun.hpp"

namespace quor {
namespace {

using namespace std::chrono_literals;

// Shared by the tests that build runs here. Its root decides how a tool step names a file, so the
// paths in the tool test depend on it.
const Project project{"/home/me/Tolvane/shop", "shop", "/home/me/Tolvane/shop", {}};

// The text is pasted into the JSON without escaping, so it must not contain quotes, backslashes or
// line breaks.
std::string assistantText(const std::string& text) {
  return R"({"type":"assistant","message":{"content":[{"type":"text","text":")" + text + R"("}]}})";
}

TEST(AgentRunRecord, StartsRunningWithTheProjectAndReplyFields) {
  AgentRun run(AgentKind::codex, project, "Fix the build", AgentAutonomy::edit, "TASK-1", "PARENT-1", "S-0");
  EXPECT_EQ(run.projectID, project.id);
  EXPECT_EQ(run.projectName, "shop");
  EXPECT_EQ(run.projectRoot, project.root);
  EXPECT_EQ(run.id.size(), 36u);
  EXPECT_TRUE(run.isRunning());
  // Only the record has been built and no process started, yet the run already counts as running.
  EXPECT_EQ(run.pid.get(), 0);
  EXPECT_EQ(run.sessionID.get(), "S-0");
  EXPECT_EQ(run.linkedTaskID, "TASK-1");
  EXPECT_EQ(run.parentID, "PARENT-1");
  EXPECT_NE(AgentRun(AgentKind::codex, project, "x", AgentAutonomy::edit).id, run.id);
}

TEST(AgentRunRecord, FreeTextAgentsGiveOneStepPerNonBlankLine) {
  AgentRun run(AgentKind::codex, project, "t", AgentAutonomy::edit);
  int changes = 0;
  run.events.signalChanged().connect([&] { ++changes; });
  // A line of terminal sequences alone (a cleared line, a hidden cursor, a title) shows nothing.
  run.append({"   \t", "\x1b[32m  green word \x1b[0m", "\x1b[2K\x1b[?25l", "\x1b]0;codex\x07", "plain",
              "\x1b]8;;https://example.com\x1b\\a link\x1b]8;;\x1b\\"});
  // Six lines give three steps. Escapes are removed before a line is judged blank, and the spaces
  // around the green words stay because text is not trimmed. The link keeps its label and loses
  // its address.
  EXPECT_EQ(run.events.get(), (std::deque<AgentEvent>{AgentEvent::text("  green word "), AgentEvent::text("plain"),
                                                       AgentEvent::text("a link")}));
  EXPECT_EQ(changes, 1) << "one notification per batch";
  run.append({" "});
  EXPECT_EQ(changes, 1) << "a batch that adds nothing notifies nobody";
  // A claude-shaped line from another agent stays text, and no session is taken from it.
  run.append({R"({"type":"result","session_id":"x"})"});
  EXPECT_EQ(run.events.get().back(), AgentEvent::text(R"({"type":"result","session_id":"x"})"));
  EXPECT_EQ(run.sessionID.get(), std::nullopt);
}

// A program that ends its lines with CR LF says its text without the carriage return, and a
// line of nothing but that end is blank; a return inside a line stays.
TEST(AgentRunRecord, LinesEndedByCRLFGiveTheirTextWithoutTheCarriageReturn) {
  // Claude lines that are not JSON fall back to text, so both kinds must treat the line end alike.
  for (const AgentKind kind : {AgentKind::codex, AgentKind::claude}) {
    AgentRun run(kind, project, "t", AgentAutonomy::edit);
    // Only the last return of a line belongs to its end: the third line loses that one and keeps
    // the one after 50%.
    run.append({"Error: CR\r", "\r", "50%\r100%\r"});
    EXPECT_EQ(run.events.get(), (std::deque<AgentEvent>{AgentEvent::text("Error: CR"), AgentEvent::text("50%\r100%")}))
        << displayName(kind);
  }
}

TEST(AgentRunRecord, ClaudeResultSetsTheOutcomeAndIsTheLastStep) {
  AgentRun run(AgentKind::claude, project, "t", AgentAutonomy::plan, std::nullopt, "P", "from-parent");
  run.append({assistantText("Working")});
  EXPECT_EQ(run.sessionID.get(), "from-parent") << "kept until the stream reports one";
  // Both lines report a session within one batch, and the later one wins over s1 and over the
  // parent's.
  run.append({R"({"type":"system","session_id":"s1"})",
              R"({"type":"result","subtype":"success","result":"All done","total_cost_usd":0.5,"session_id":"s2"})"});
  EXPECT_EQ(run.sessionID.get(), "s2");
  EXPECT_EQ(run.reportedSuccess.get(), true);
  EXPECT_EQ(run.summary.get(), "All done");
  EXPECT_EQ(run.costUSD.get(), 0.5);
  EXPECT_EQ(run.events.get().back(), AgentEvent::result(true, "All done", 0.5));

  // A later result without a cost clears the earlier one.
  run.append({R"({"type":"result","subtype":"error_during_execution","is_error":true})"});
  EXPECT_EQ(run.reportedSuccess.get(), false);
  // This result line carries no result text, so its subtype serves as the summary.
  EXPECT_EQ(run.summary.get(), "error_during_execution");
  EXPECT_EQ(run.costUSD.get(), std::nullopt);
}

TEST(AgentRunRecord, AToolStepNamesAFileOutsideItsProjectWhole) {
  AgentRun run(AgentKind::claude, project, "t", AgentAutonomy::edit);
  const auto write = [](const std::string& path) {
    return R"({"type":"assistant","message":{"content":[{"type":"tool_use","name":"Write","input":{"file_path":")" +
           path + R"("}}]}})";
  };
  // The first path lies under the project root and is cut to its file name. The second does not,
  // and a bare "passwd" would hide where the agent wrote.
  run.append({write("/home/me/Tolvane/shop/src/app.ts"), write("/etc/passwd")});
  EXPECT_EQ(run.events.get(), (std::deque<AgentEvent>{AgentEvent::tool("Write", "app.ts"),
                                                       AgentEvent::tool("Write", "/etc/passwd")}));
}

TEST(AgentRunRecord, AnswerPrefersTheSummaryThenTheLastText) {
  AgentRun run(AgentKind::claude, project, "t", AgentAutonomy::plan);
  EXPECT_EQ(run.answer(), std::nullopt);
  // The tool step comes last on purpose: answer has to look past it to the newest text, not just
  // at the final step.
  run.append({assistantText("first"), assistantText("second"),
              R"({"type":"assistant","message":{"content":[{"type":"tool_use","name":"Bash"}]}})"});
  EXPECT_EQ(run.answer(), "second");
  run.append({R"({"type":"result","subtype":"","result":""})"});
  EXPECT_EQ(run.summary.get(), "");
  EXPECT_EQ(run.answer(), "second") << "an empty summary falls back to the last text";
  run.append({R"({"type":"result","subtype":"success","result":"The answer"})"});
  EXPECT_EQ(run.answer(), "The answer");
}

TEST(AgentRunRecord, KeepsTheLastThreeThousandSteps) {
  AgentRun run(AgentKind::codex, project, "t", AgentAutonomy::edit);
  std::vector<std::string> lines;
  // This stops one step short of the limit, so the next batch crosses it partway through.
  for (int i = 0; i < 2999; ++i) lines.push_back("line " + std::to_string(i));
  run.append(lines);
  ASSERT_EQ(run.events.get().size(), 2999u);
  run.append({"a", "b", "c", "d", "e", "f"});
  const auto& events = run.events.get();
  ASSERT_EQ(events.size(), AgentRun::maxEvents);
  EXPECT_EQ(events.front(), AgentEvent::text("line 5"));
  EXPECT_EQ(events.back(), AgentEvent::text("f"));
}

// The probe's agent-stream verb reads its standard input exactly as a run reads an agent's
// pipe; here the stream arrives in pieces that cut lines, a JSON value and a UTF-8 sequence.
TEST(AgentRunRecord, StreamSplitAcrossReadsIsReadWhole) {
  // The first break falls inside the word "assistant" and the second between the two bytes of the
  // u with umlaut. The final line has no newline, so it only appears if the reader flushes what is
  // left at the end of input.
  const std::vector<std::string> pieces{
      R"({"type":"system","session_id":"s-1"}
{"type":"assis)",
      R"(tant","message":{"content":[{"type":"text","text":"Gr)" "\xC3",
      "\xBC\xC3\x9F" R"(e"},{"type":"tool_use","name":"Edit","input":{"file_path":"/p/src/app.ts"}}]}}
not json at all
{"type":"result","subtype":"success","result":"Done","total_cost_usd":0.0123,"session_id":"s-2"})",
  };
  std::string writer = "{ ";
  // The pause makes it likely that each piece arrives in a read of its own; printf with %s adds no
  // newline between them.
  for (const auto& piece : pieces) writer += "printf '%s' " + CommandBuilder::quote(piece) + "; sleep 0.1; ";
  writer += "} | " + CommandBuilder::quote(QUOR_PROBE_PATH) + " agent-stream";
  SpawnRequest request;
  request.arguments = {"/bin/sh", "-c", writer};
  const auto run = runCapturing(request, 30s, true);
  // A shell pipeline exits with the status of its last command, so this is the probe's own result.
  EXPECT_EQ(run.exitCode(), 0);
  EXPECT_EQ(run.standardError, "");
  // The system line gives no step, and the session is printed once, after the steps, with the
  // latest value. The literal is split before the e, which would otherwise extend the hex escape.
  EXPECT_EQ(run.standardOutput,
            "{\"text\":\"Gr\xC3\xBC\xC3\x9F" "e\"}\n"
            R"({"tool":"Edit","detail":"app.ts"}
{"text":"not json at all"}
{"result":{"success":true,"summary":"Done","cost":0.0123}}
{"sessionID":"s-2"}
)");
}

}  // namespace
}  // namespace quor
