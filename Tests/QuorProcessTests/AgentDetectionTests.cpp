#include <gtest/gtest.h>

#include <chrono>

#include "ComplaintGate.hpp"
#include "FakeAgents.hpp"
#include "QuorKit/ChildProcess.hpp"
#include "QuorCore/agents/AgentCatalog.hpp"
#include "QuorProcess/SystemDeviceShell.hpp"

namespace quor {
namespace {

using namespace std::chrono_literals;

// claude on the search path; codex prints its version on standard error only; gemini hangs;
// agy lives in ~/.local/bin, which the probe puts in front of the search path itself.
// Returns where claude and agy were put: where a run starts them.
std::pair<std::filesystem::path, std::filesystem::path> installFakes(const test::FakeAgents& fakes) {
  const auto claude = fakes.add("claude", "[ \"$1\" = --version ] && printf '\\n  9.9.9 (Claude Code)\\t\\nextra\\n'");
  fakes.add("codex", "echo 'codex-cli 1.0' >&2");
  fakes.add("gemini", "exec sleep 120");
  const std::filesystem::path home = getenv("HOME");
  std::filesystem::create_directories(home / ".local/bin");
  return {claude, fakes.folder().writeScript(home / ".local/bin/agy", "echo 'agy 0.4.1'")};
}

TEST(AgentDetectionOnThisMachine, FindsFakeAgentsThroughTheLoginShell) {
  test::FakeAgents fakes;
  const auto [claude, agy] = installFakes(fakes);
  // Long enough for a busy machine to start a login shell, far shorter than gemini's hang.
  SystemDeviceShell shell(5s);
  AgentCatalog catalog(shell, fakes.folder() / "no-such-app.desktop");

  const auto start = std::chrono::steady_clock::now();
  blockOn(catalog.refresh());
  EXPECT_LT(std::chrono::steady_clock::now() - start, 90s) << "the hanging probe ends at the deadline";

  EXPECT_EQ(catalog.status(AgentKind::claude), (AgentStatus{true, "9.9.9 (Claude Code)", claude.string()}));
  EXPECT_EQ(catalog.status(AgentKind::codex), AgentStatus{});
  EXPECT_EQ(catalog.status(AgentKind::gemini), AgentStatus{});
  EXPECT_EQ(catalog.status(AgentKind::antigravity), (AgentStatus{true, "agy 0.4.1", agy.string()}));
  EXPECT_TRUE(catalog.hasCommandLine(AgentKind::antigravity));
  EXPECT_FALSE(catalog.isLoading().get());
}

TEST(AgentDetectionOnThisMachine, ProbeVerbPrintsOneLinePerKind) {
  test::FakeAgents fakes;
  fakes.add("claude", "echo 2.0.0");
  SpawnRequest request;
  request.arguments = {QUOR_PROBE_PATH, "agents"};
  const auto run = runCapturing(request, 60s, true);
  EXPECT_EQ(run.exitCode(), 0);
  EXPECT_EQ(test::ComplaintGate::complaintsIn(run.standardError), std::vector<std::string>{});
  const std::string& out = run.standardOutput;
  EXPECT_NE(out.find(R"({"kind":"claude","installed":true,"version":"2.0.0"})"), std::string::npos) << out;
  EXPECT_NE(out.find(R"({"kind":"gemini","installed":false,"version":null})"), std::string::npos) << out;
  EXPECT_NE(out.find(R"({"kind":"custom","installed":true,"version":null})"), std::string::npos) << out;
  EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 5);
}

}  // namespace
}  // namespace quor
