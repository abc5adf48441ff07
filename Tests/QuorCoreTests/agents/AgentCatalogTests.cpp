/*
 * Checks how AgentCatalog finds the installed agents, with a FakeShell in place of the device's
 * shell. The first tests take the command line and the reading of its output alone; the rest run
 * whole refreshes, which probe claude, codex, gemini and agy one after another. FakeShell records
 * each probe as a Call and either answers it from a table or holds it, so that a test can decide
 * which of two overlapping refreshes ends first, or destroy the catalog in the middle of one.
 */
#include <gtest/gtest.h>

#include <deque>
#include <map>

#include "QuorKit/Async.hpp"
#include "QuorKit/LoginShell.hpp"
#include "QuorCore/agents/AgentCatalog.hpp"
#include "Support/TestEnvironment.hpp"

namespace quor {
namespace {

// The program a probe asks for, read back from its command line.
std::string probedProgram(const std::vector<std::string>& arguments) {
  // The third argument is the script, after the shell's path and -lc. "command -v " is 11
  // characters long, so start is the first letter of the program and the next space ends it:
  // "command -v claude && ..." gives claude.
  const std::string& line = arguments.at(2);
  const auto start = line.find("command -v ") + 11;
  return line.substr(start, line.find(' ', start) - start);
}

// Answers probes from a table at once, or holds each probe until the test answers it.
class FakeShell : public DeviceShell {
 public:
  struct Call {
    std::string program;
    // The outer optional says whether the probe was answered, the inner one what it printed. An
    // answered probe can therefore still hold nothing.
    std::optional<std::optional<std::string>> reply;
  };

  std::map<std::string, std::optional<std::string>> replies;  // used when not holding
  bool holding = false;
  // Shared with the coroutine that waits on the call, so a reply written through this list is the
  // one it sees.
  std::deque<std::shared_ptr<Call>> calls;

  Task<std::optional<std::string>> output(std::vector<std::string> arguments) override {
    auto call = std::make_shared<Call>(Call{probedProgram(arguments), std::nullopt});
    calls.push_back(call);
    if (!holding) {
      auto found = replies.find(call->program);
      // Both branches have the type of the inner optional, so an unlisted program counts as
      // answered with no output. Assigning a bare nullopt would leave the call unanswered and the
      // loop below waiting forever.
      call->reply = found == replies.end() ? std::nullopt : found->second;
    }
    while (!call->reply) co_await sleepFor(std::chrono::milliseconds(2));
    co_return *call->reply;
  }
  void launchDetached(std::vector<std::string>) override {}

  // Answers the oldest unanswered probe of `program`.
  void answer(const std::string& program, std::optional<std::string> reply) {
    for (auto& call : calls)
      if (call->program == program && !call->reply) {
        call->reply = std::move(reply);
        return;
      }
    FAIL() << "no waiting probe of " << program;
  }
  bool waiting(const std::string& program) const {
    for (const auto& call : calls)
      if (call->program == program && !call->reply) return true;
    return false;
  }
};

TEST(AgentDetection, ProbeRunsTheLoginShell) {
  // The && asks for the version only once the program is found, and the path is printed before it.
  EXPECT_EQ(AgentCatalog::detectCommand("claude"),
            (std::vector<std::string>{LoginShell::path(), "-lc",
                                      R"(export PATH="$HOME/.local/bin:$PATH"; command -v claude && claude --version)"}));
}

// The probe prints where it found the program, then its version: the path is what a run
// starts, the first non-empty line after it the version.
TEST(AgentDetection, TheProbeGivesThePathAndTheVersion) {
  // In the third case the path is kept, the blank line skipped, "2.1.0 (Claude Code)" becomes the
  // version and "more" is ignored. A first line that is no path is itself the version, trimmed of
  // spaces and tabs.
  const std::vector<std::pair<std::optional<std::string>, AgentStatus>> cases{
      {std::nullopt, {}},
      {"", {}},
      {"/home/me/.local/bin/claude\n\n2.1.0 (Claude Code)\nmore\n",
       {true, "2.1.0 (Claude Code)", "/home/me/.local/bin/claude"}},
      {"\n\n2.1.0 (Claude Code)\nmore\n", {true, "2.1.0 (Claude Code)", std::nullopt}},
      {" \t codex-cli 0.5 \t\n", {true, "codex-cli 0.5", std::nullopt}},
      {"/usr/bin/codex\n", {}},    // found, but it says no version
      {"  \nlater\n", {}},        // a line of spaces is not empty, so it is the first line
  };
  for (const auto& [output, status] : cases)
    EXPECT_EQ(AgentCatalog::readProbe(output), status) << output.value_or("none");
}

TEST(AgentDetection, RefreshFillsStatusesAndTheApplicationFallback) {
  test::TempDir folder;
  const auto app = folder.write("antigravity.desktop", "[Desktop Entry]\n");
  struct Case {
    std::string name;
    std::optional<std::string> agyOutput;
    bool appPresent;
    AgentStatus antigravity;
    bool commandLine;
  };
  // Output from agy wins even where the application is present too. The application alone makes
  // the kind installed, but with no version and no command line to run.
  const std::vector<Case> cases{
      {"agy found", "\nagy 1.2\n", true, {true, "agy 1.2", std::nullopt}, true},
      {"only the application", "", true, {true, std::nullopt, std::nullopt}, false},
      {"neither", std::nullopt, false, AgentStatus{}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    FakeShell shell;
    shell.replies = {{"claude", "  1.0.3 (Claude Code)\n"}, {"codex", std::nullopt}, {"gemini", ""},
                     {"agy", c.agyOutput}};
    AgentCatalog catalog(shell, c.appPresent ? app : folder / "missing.desktop");
    // The custom kind has no probe: it is installed before the refresh as well as after it.
    EXPECT_EQ(catalog.status(AgentKind::custom), (AgentStatus{true, std::nullopt, std::nullopt}));
    EXPECT_EQ(catalog.status(AgentKind::claude), AgentStatus{});
    int loadingChanges = 0;
    catalog.isLoading().signalChanged().connect([&] { ++loadingChanges; });

    blockOn(catalog.refresh());

    // Once when loading begins and once when it ends, not once for each probe.
    EXPECT_EQ(loadingChanges, 2);
    EXPECT_FALSE(catalog.isLoading().get());
    ASSERT_EQ(shell.calls.size(), 4u);
    EXPECT_EQ(shell.calls[0]->program, "claude");
    EXPECT_EQ(shell.calls[3]->program, "agy");
    EXPECT_EQ(catalog.status(AgentKind::claude), (AgentStatus{true, "1.0.3 (Claude Code)", std::nullopt}));
    EXPECT_EQ(catalog.status(AgentKind::codex), AgentStatus{});
    EXPECT_EQ(catalog.status(AgentKind::gemini), AgentStatus{});
    EXPECT_EQ(catalog.status(AgentKind::antigravity), c.antigravity);
    EXPECT_EQ(catalog.status(AgentKind::custom), (AgentStatus{true, std::nullopt, std::nullopt}));
    EXPECT_TRUE(catalog.hasCommandLine(AgentKind::claude));
    EXPECT_FALSE(catalog.hasCommandLine(AgentKind::codex));
    EXPECT_EQ(catalog.hasCommandLine(AgentKind::antigravity), c.commandLine);
  }
}

TEST(AgentDetection, AKindFoundOnceAndMissingLaterIsNotInstalled) {
  FakeShell shell;
  shell.replies = {{"claude", "1.0\n"}};
  AgentCatalog catalog(shell, "/nonexistent/antigravity.desktop");
  blockOn(catalog.refresh());
  ASSERT_TRUE(catalog.status(AgentKind::claude).installed);
  // With an empty table each program now answers with no output, and the refresh must clear the
  // old status rather than keep it.
  shell.replies = {};
  blockOn(catalog.refresh());
  EXPECT_EQ(catalog.status(AgentKind::claude), AgentStatus{});
  EXPECT_FALSE(catalog.hasCommandLine(AgentKind::claude));
}

TEST(AgentDetection, OverlappingRefreshesLetTheNewestWin) {
  FakeShell shell;
  shell.holding = true;
  AgentCatalog catalog(shell, "/nonexistent/antigravity.desktop");
  auto older = catalog.refresh();
  // The older refresh has sent its first probe before the newer one starts, so both have a claude
  // probe waiting.
  ASSERT_TRUE(shell.waiting("claude"));
  auto newer = catalog.refresh();
  EXPECT_TRUE(catalog.isLoading().get());

  // The newer refresh ends first and sees claude 2.0 ...
  for (const char* program : {"claude", "codex", "gemini", "agy"}) {
    // Probes come one at a time, so the loop waits for the next before replying. It replies to the
    // last call directly, since answer would pick the oldest waiting probe of claude, which
    // belongs to the older refresh.
    ASSERT_TRUE(MainThread::iterateUntil([&] { return shell.calls.back()->program == program; }, 5000));
    shell.calls.back()->reply = std::optional<std::string>(program == std::string("claude") ? "2.0\n" : "");
  }
  ASSERT_TRUE(MainThread::iterateUntil([&] { return newer.isDone(); }, 5000));
  EXPECT_EQ(catalog.status(AgentKind::claude).version, "2.0");
  EXPECT_TRUE(catalog.isLoading().get()) << "the older refresh still runs";

  // ... and the older one, ending later with a stale answer, changes nothing and probes no more.
  const auto probes = shell.calls.size();
  // The newer refresh's probes are all answered, so this reaches the one the older refresh still
  // waits on.
  shell.answer("claude", std::string("1.0\n"));
  ASSERT_TRUE(MainThread::iterateUntil([&] { return older.isDone(); }, 5000));
  EXPECT_EQ(catalog.status(AgentKind::claude).version, "2.0");
  EXPECT_TRUE(catalog.hasCommandLine(AgentKind::claude));
  EXPECT_FALSE(catalog.isLoading().get());
  // A superseded refresh stops after its current probe instead of going on to codex.
  EXPECT_EQ(shell.calls.size(), probes);
}

TEST(AgentDetection, ARefreshOutlivingItsCatalogEndsQuietly) {
  FakeShell shell;
  shell.holding = true;
  auto catalog = std::make_unique<AgentCatalog>(shell, "/nonexistent");
  auto refresh = catalog->refresh();
  // The refresh is still waiting on its claude probe here. When the answer resumes it, it must end
  // without the catalog; another probe would be held by the shell and keep it from finishing.
  catalog.reset();
  shell.answer("claude", std::string("1.0\n"));
  EXPECT_TRUE(MainThread::iterateUntil([&] { return refresh.isDone(); }, 5000));
}

}  // namespace
}  // namespace quor
