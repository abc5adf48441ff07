#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>

#include "FakeAgents.hpp"
#include "QuorKit/ChildProcess.hpp"
#include "QuorKit/LoginShell.hpp"
#include "QuorCore/agents/AgentCommandBuilder.hpp"

namespace quor {
namespace {

using namespace std::chrono_literals;

// The arguments a fake agent received, as it wrote them (each ended by a NUL byte).
std::vector<std::string> receivedArguments(const std::filesystem::path& file) {
  std::vector<std::string> arguments;
  const std::string bytes = test::readFile(file);
  std::size_t start = 0;
  for (std::size_t end; (end = bytes.find('\0', start)) != std::string::npos; start = end + 1)
    arguments.push_back(bytes.substr(start, end - start));
  return arguments;
}

// Runs a line the way an agent run does: the login shell in the project folder, the task in
// the environment only.
void runLine(const std::string& line, const std::filesystem::path& folder, const std::string& task) {
  SpawnRequest request;
  request.arguments = LoginShell::commandArguments(line);
  request.directory = folder;
  request.environment = {{std::string(AgentCommandBuilder::taskVariable), task}, {"NO_COLOR", "1"}, {"TERM", "dumb"}};
  const auto run = runCapturing(request, 20s);
  EXPECT_EQ(run.exitCode(), 0) << line;
}

class HostileTask : public ::testing::Test {
 protected:
  HostileTask() {
    const std::string record = "printf '%s\\0' \"$@\" > '" + argumentsFile().string() + "'";
    for (const char* program : {"claude", "codex", "gemini", "agy", "my-agent"}) fakes_.add(program, record);
  }

  std::filesystem::path argumentsFile() const { return fakes_.folder() / "arguments"; }
  std::filesystem::path side(const char* name) const { return fakes_.folder() / name; }

  // Quotes, command substitution, backticks, variables, separators and line breaks, each of
  // which would create a file if the shell ever read the task as code.
  std::string task() const {
    return "it's \"done\" $(touch " + side("a").string() + ") `touch " + side("b").string() + "`\n" +
           "; touch " + side("c").string() + " && touch '" + side("d").string() + "' | $HOME ${PATH} \\ '\"";
  }

  void expectNothingRan() const {
    for (const char* name : {"a", "b", "c", "d"}) EXPECT_FALSE(std::filesystem::exists(side(name))) << name;
  }

  test::FakeAgents fakes_;
};

TEST_F(HostileTask, ReachesEveryAgentAsOneArgumentAndRunsNothing) {
  struct Case {
    AgentKind kind;
    std::string expectedLast;
  };
  const std::vector<Case> cases{
      {AgentKind::claude, task()},   {AgentKind::codex, task()},      {AgentKind::gemini, "--prompt=" + task()},
      {AgentKind::antigravity, task()}, {AgentKind::custom, task()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(rawValue(c.kind)));
    std::filesystem::remove(argumentsFile());
    const auto line = AgentCommandBuilder::command(c.kind, AgentAutonomy::full, "my-agent --go", "sess'ion");
    ASSERT_TRUE(line);
    EXPECT_EQ(line->find(task()), std::string::npos) << "the task never enters the line";
    runLine(*line, fakes_.folder().path(), task());
    const auto arguments = receivedArguments(argumentsFile());
    ASSERT_FALSE(arguments.empty());
    EXPECT_EQ(arguments.back(), c.expectedLast);
    expectNothingRan();
  }
}

// A custom template gets the task once: where it expands the task variable itself, braced or
// not, or else after it; a longer name that begins the same is another variable.
TEST_F(HostileTask, ACustomTemplateGetsTheTaskOnce) {
  struct Case {
    std::string templateText;
    std::vector<std::string> arguments;
  };
  const std::vector<Case> cases{
      {"my-agent \"$QUOR_TASK\"", {task()}},
      {"my-agent \"${QUOR_TASK}\"", {task()}},
      {"my-agent --task=\"${QUOR_TASK:-none}\"", {"--task=" + task()}},
      {"my-agent \"$QUOR_TASK_EXTRA\"", {"", task()}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.templateText);
    std::filesystem::remove(argumentsFile());
    runLine(*AgentCommandBuilder::command(AgentKind::custom, AgentAutonomy::edit, c.templateText, std::nullopt),
            fakes_.folder().path(), task());
    EXPECT_EQ(receivedArguments(argumentsFile()), c.arguments);
    expectNothingRan();
  }
}

TEST_F(HostileTask, AHostileClaudeSessionIsNeverResumedAndTheInteractiveLineTakesTheTaskAsData) {
  const std::string session = "x' $(touch " + side("a").string() + ") '";
  runLine(*AgentCommandBuilder::command(AgentKind::claude, AgentAutonomy::plan, std::nullopt, session),
          fakes_.folder().path(), "hello");
  auto arguments = receivedArguments(argumentsFile());
  ASSERT_GE(arguments.size(), 2u);
  EXPECT_EQ(std::ranges::find(arguments, "--resume"), arguments.end());
  EXPECT_EQ(arguments.back(), "hello");

  runLine(*AgentCommandBuilder::interactiveCommand(AgentKind::claude, task()), fakes_.folder().path(), task());
  arguments = receivedArguments(argumentsFile());
  EXPECT_EQ(arguments, (std::vector<std::string>{"--", task()}));
  expectNothingRan();
}

}  // namespace
}  // namespace quor
