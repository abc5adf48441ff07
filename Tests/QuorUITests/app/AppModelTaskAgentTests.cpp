#include "AppModelFixture.hpp"
#include "QuorCore/agents/AgentCommandBuilder.hpp"
#include "QuorUITests/window/ViewTestSupport.hpp"

namespace quor::test {
namespace {

using TaskAgentTests = AppModelFixture;

Project sample(const std::filesystem::path& root) { return Project{root.string(), "web", root, {}}; }

TEST_F(TaskAgentTests, TasksAreTrimmedBlankTitlesRefusedAndEveryChangeRepublished) {
  makeModel();
  auto project = sample(root.path());
  EXPECT_FALSE(model->addTask(" \n ", "notes", project));
  EXPECT_FALSE(std::filesystem::exists(support / "widget-snapshot.json"));
  auto task = model->addTask("  Write docs\n", "\t details \n", project);
  ASSERT_TRUE(task);
  EXPECT_EQ(task->title, "Write docs");
  EXPECT_EQ(task->notes, "details");
  EXPECT_EQ(writtenSnapshot().openTaskCount, 1);
  model->renameTask(*task, "  Docs ", "  keep  ");
  EXPECT_EQ(model->tasks.get()[0].title, "Docs");
  EXPECT_EQ(model->tasks.get()[0].notes, "  keep  ");
  model->setTaskDone(*task, true);
  EXPECT_EQ(model->openTaskCount(), 0);
  EXPECT_EQ(writtenSnapshot().tasks[0].done, true);
  model->setTaskDone(*task, false);
  EXPECT_EQ(model->openTaskCount(), 1);
  EXPECT_EQ(model->tasksFor(project).size(), 1u);
  model->deleteTask(*task);
  EXPECT_TRUE(model->tasks.get().empty());
  EXPECT_EQ(writtenSnapshot().openTaskCount, 0);
}

TEST_F(TaskAgentTests, ATaskOfAFolderWhoseNameIsNotUTF8IsStillItsProjectsAfterARestart) {
  addFrontend("caf\xE9-shop");
  makeModel();
  scan();
  const auto project = model->projects.get().at(0);
  ASSERT_TRUE(model->addTask("Ship", "", project));
  model.reset();
  makeModel();
  scan();
  ASSERT_EQ(model->tasksFor(project).size(), 1u);
  EXPECT_EQ(model->tasksFor(project)[0].title, "Ship");
}

// A project's folder renamed since the last scan: a task added to it would be kept under a path
// no project has, shown nowhere. It is refused and said, and the composer keeps what was typed;
// scanned again, the project takes it under its new name.
TEST_F(TaskAgentTests, ATaskOfAFolderRenamedSinceTheScanIsRefusedAndSaid) {
  addFrontend("web");
  makeModel();
  scan();
  const auto web = projectNamed("web");
  std::filesystem::rename(root / "web", root / "web-renamed");
  EXPECT_FALSE(model->addTask("Ship it", "", web));
  ASSERT_TRUE(model->statusMessage.get());
  EXPECT_EQ(model->statusMessage.get()->text,
            "Couldn't add the task: the folder of web is gone, renamed or moved. Scan for projects again to find it.");
  EXPECT_TRUE(model->statusMessage.get()->isError);
  EXPECT_TRUE(model->tasks.get().empty());
  model->taskStore().finishWrites();
  EXPECT_FALSE(std::filesystem::exists(support / "tasks.json"));

  scan();
  const auto task = model->addTask("Ship it", "", projectNamed("web-renamed"));
  ASSERT_TRUE(task);
  EXPECT_EQ(task->projectID, (root / "web-renamed").string());
}

void useCustomAgent(AppModel& model, const std::string& command) {
  model.settings().settings().modify([&](AppSettings& settings) {
    settings.customAgentCommand = command;
    settings.notificationsEnabled = true;
  });
}

TEST_F(TaskAgentTests, AFailedAgentRunHasAllItsLinesBeforeItsEndAndReportsTheLastOne) {
  makeModel();
  useCustomAgent(*model, "echo one; echo \"$QUOR_TASK\"; exit 3");
  auto run = model->startAgent(AgentKind::custom, "  fix it \n", sample(root.path()));
  ASSERT_TRUE(run);
  EXPECT_EQ(model->agentRuns.get().front(), run);
  std::size_t eventsAtEnd = 0;
  run->status.signalChanged().connect([&] { eventsAtEnd = run->events.get().size(); });
  ASSERT_TRUE(eventually([&] { return !run->isRunning(); }));
  EXPECT_EQ(eventsAtEnd, 2u);
  EXPECT_EQ(run->status.get(), AgentRun::Status::failed("Exited with code 3: fix it", 3));
  ASSERT_TRUE(eventually([&] { return !notifier->posted.empty(); }));
  EXPECT_EQ(model->runningAgentCount(), 0);
}

TEST_F(TaskAgentTests, AFailureOfAnAgentThatEndsItsLinesWithCRLFQuotesItsLastLineWithoutTheReturn) {
  makeModel();
  useCustomAgent(*model, "printf 'Error: CR\\r\\n\\r\\n'; : \"$QUOR_TASK\"; exit 7");
  auto run = model->startAgent(AgentKind::custom, "fix it", sample(root.path()));
  ASSERT_TRUE(run);
  ASSERT_TRUE(eventually([&] { return !run->isRunning(); }));
  EXPECT_EQ(run->status.get(), AgentRun::Status::failed("Exited with code 7: Error: CR", 7));
}

// An agent that closes with a line of help after its error is quoted by the error.
TEST_F(TaskAgentTests, AFailedAgentRunQuotesItsErrorNotTheLineOfHelpAfterIt) {
  makeModel();
  useCustomAgent(*model, ": \"$QUOR_TASK\"; echo 'Starting…'; echo 'Error: OPENAI_API_KEY is not set'; "
                         "echo 'See the documentation for help.'; exit 1");
  auto run = model->startAgent(AgentKind::custom, "fix it", sample(root.path()));
  ASSERT_TRUE(run);
  ASSERT_TRUE(eventually([&] { return !run->isRunning(); }));
  EXPECT_EQ(run->status.get(), AgentRun::Status::failed("Exited with code 1: Error: OPENAI_API_KEY is not set", 1));
}

TEST_F(TaskAgentTests, ASucceededRunTicksOffItsLinkedTask) {
  makeModel();
  useCustomAgent(*model, "echo done");
  auto project = sample(root.path());
  auto task = model->addTask("Ship", "", project);
  auto run = model->startAgent(AgentKind::custom, "ship it", project, task);
  ASSERT_TRUE(eventually([&] { return !run->isRunning(); }));
  EXPECT_EQ(run->status.get(), AgentRun::Status::succeeded());
  EXPECT_EQ(model->openTaskCount(), 0);
  EXPECT_EQ(writtenSnapshot().openTaskCount, 0);
}

TEST_F(TaskAgentTests, RefusedStartsLeaveAMessageAndNoRun) {
  makeModel();
  auto project = sample(root.path());
  EXPECT_FALSE(model->startAgent(AgentKind::claude, " \n\t", project));
  EXPECT_EQ(model->agentError.get(), "Describe the task first.");
  EXPECT_FALSE(model->startAgent(AgentKind::custom, "task", project));
  EXPECT_EQ(model->agentError.get(), "Set the custom agent's command in Settings → AI first.");
  EXPECT_FALSE(model->startAgent(AgentKind::antigravity, " plan \n", project));
  EXPECT_EQ(desktop->copied, std::vector<std::string>{"plan"});
  EXPECT_FALSE(model->agentError.get());
  EXPECT_TRUE(model->agentRuns.get().empty());
}

// The task goes to the agent in its environment, where Linux takes one string of at most 128 KiB:
// a task up to that starts whole, a longer one is refused before anything starts.
TEST_F(TaskAgentTests, ATaskTooLongForTheEnvironmentIsRefusedBeforeStarting) {
  makeModel();
  useCustomAgent(*model, "printf %s \"$QUOR_TASK\" | wc -c");
  const auto project = sample(root.path());
  const std::string longest(AgentCommandBuilder::maxTaskBytes(), 'x');
  EXPECT_FALSE(model->startAgent(AgentKind::custom, longest + "x", project));
  EXPECT_EQ(model->agentError.get(), "The task is too long for an agent: keep it under 128 KB.");
  EXPECT_TRUE(model->agentRuns.get().empty());

  auto run = model->startAgent(AgentKind::custom, longest, project);
  ASSERT_TRUE(run);
  EXPECT_FALSE(model->agentError.get());
  ASSERT_TRUE(eventually([&] { return !run->isRunning(); }));
  EXPECT_EQ(run->status.get(), AgentRun::Status::succeeded());
  EXPECT_EQ(run->events.get(), std::deque<AgentEvent>{AgentEvent::text(std::to_string(longest.size()))});
}

TEST_F(TaskAgentTests, AStoppedRunEndsStoppedWithoutANotification) {
  makeModel();
  useCustomAgent(*model, "echo \"$QUOR_TASK\"; exec sleep 30");
  auto run = model->startAgent(AgentKind::custom, "wait", sample(root.path()));
  blockOn(model->stopAgent(run));
  ASSERT_TRUE(eventually([&] { return !run->isRunning(); }));
  EXPECT_EQ(run->status.get(), AgentRun::Status::stopped());
  EXPECT_TRUE(notifier->posted.empty());
}

// Eight runs deaf to SIGTERM, stopped all together as quitting stops them: each hears its
// SIGTERM while the first grace still runs, so the stop waits one grace, not eight.
TEST_F(TaskAgentTests, StoppingAllAgentsAsksEveryRunAtOnce) {
  // A grace long enough for a busy machine to run all eight traps within it.
  makeModel(std::make_unique<ProcessManager>(ProcessManager::Seconds(10)));
  useCustomAgent(*model, "trap 'touch \"heard-$QUOR_TASK\"' TERM; echo \"$QUOR_TASK\"; while :; do sleep 0.05; done");
  std::vector<std::shared_ptr<AgentRun>> runs;
  for (int index = 1; index <= 8; ++index)
    runs.push_back(model->startAgent(AgentKind::custom, std::to_string(index), sample(root.path())));
  for (const auto& run : runs) {
    ASSERT_TRUE(run);
    ASSERT_TRUE(eventually([&] { return run->events.get().size() == 1; })) << "the trap is set";
  }

  auto stopping = model->stopAllAgents();
  EXPECT_TRUE(eventually([&] {
    for (int index = 1; index <= 8; ++index)
      if (!std::filesystem::exists(root / ("heard-" + std::to_string(index)))) return false;
    return true;
  }, 8000));
  EXPECT_FALSE(stopping.isDone()) << "still within the first grace";
  blockOn(std::move(stopping));
  for (const auto& run : runs) EXPECT_TRUE(eventually([&] { return !run->isRunning(); })) << run->task;
}

// Run in terminal hands the task to the new shell as data: a control character in it (Ctrl-C,
// or Ctrl-U, which erases the line typed so far) never reaches the shell as a key, so what
// follows it never runs as a command.
class TerminalHandOff : public AppModelFixture {
 public:
  static void SetUpTestSuite() { ViewTest::SetUpTestSuite(); }  // a terminal is a GTK widget
};

TEST_F(TerminalHandOff, RunInTerminalHandsTheTaskOverAsDataNeverAsKeys) {
  makeModel();
  const auto project = sample(root.path());
  const auto marker = root / "PWNTERM";
  for (const char control : {'\x03', '\x15'}) {
    SCOPED_TRACE(static_cast<int>(control));
    const std::string task = std::string("Keep it short.") + control + "touch " + marker.string() + " #";
    model->startAgentInTerminal(AgentKind::claude, task, project);
    ASSERT_FALSE(model->terminals().sessions().empty());
    const auto session = model->terminals().sessions().back();
    // The shell reads its lines in order: once this one has run, the agent's line has too. The
    // file is written whole under another name first, so it never shows half written.
    std::filesystem::remove(root / "received");
    session->send("printf %s \"$QUOR_TASK\" > received.part && mv received.part received\n");
    ASSERT_TRUE(eventually([&] { return std::filesystem::exists(root / "received"); }));
    EXPECT_EQ(readFile(root / "received"), task);
    EXPECT_FALSE(std::filesystem::exists(marker));
  }
}

TEST_F(TerminalHandOff, ATaskTooLongForTheEnvironmentOpensNoTerminal) {
  makeModel();
  const auto project = sample(root.path());
  model->startAgentInTerminal(AgentKind::claude, std::string(AgentCommandBuilder::maxTaskBytes() + 1, 'x'), project);
  EXPECT_TRUE(model->terminals().sessions().empty());
  EXPECT_EQ(model->agentError.get(), AgentCommandBuilder::taskTooLongText());
  EXPECT_EQ(model->page.get(), AppPage::home());
}

// What an agent starts outside its process group and session (`setsid -f` forks twice) ends
// with its run, whether the run ends by itself or is stopped.
TEST_F(TaskAgentTests, ADaemonAnAgentStartedEndsWithItsRun) {
  makeModel();
  root.writeScript("daemon.sh", "echo $$ > daemon.pid\nexec sleep 3000\n");
  const std::string daemonize = "setsid -f ./daemon.sh; until [ -e daemon.pid ]; do sleep 0.02; done; ";
  for (const bool stopped : {false, true}) {
    SCOPED_TRACE(stopped ? "stopped" : "ends by itself");
    std::filesystem::remove(root / "daemon.pid");
    // A command that names the task gets no task appended: the sleep really waits to be stopped.
    useCustomAgent(*model, daemonize + (stopped ? "echo \"$QUOR_TASK\"; exec sleep 60" : "echo done"));
    auto run = model->startAgent(AgentKind::custom, "work", sample(root.path()));
    ASSERT_TRUE(run);
    ASSERT_TRUE(eventually([&] { return readFile(root / "daemon.pid").ends_with("\n"); }));
    const pid_t daemon = std::stoi(readFile(root / "daemon.pid"));
    if (stopped) {
      ASSERT_TRUE(eventually([&] { return run->events.get().size() == 1; }));
      blockOn(model->stopAgent(run));
    }
    ASSERT_TRUE(eventually([&] { return !run->isRunning(); }));
    EXPECT_TRUE(eventually([&] {
      const char state = processState(daemon);
      return state == 0 || state == 'Z' || state == 'X';
    }, 8000));
  }
}

TEST_F(TaskAgentTests, ADraftOpensThePanelOnItsProjectsPageElseTheAIPage) {
  makeModel();
  auto project = sample(root.path());
  ProjectTask task{"ID", project.id, "web", "Title", "Notes", {}, std::nullopt};
  model->draftAgentTask(task, project);
  EXPECT_EQ(model->page.get(), AppPage::ai());
  EXPECT_EQ(model->agentDraft.get(), (AgentDraft{project.id, "Title\n\nNotes", "ID"}));
  model->page.set(AppPage::project(project.id));
  model->draftAgentTask(task, project);
  EXPECT_EQ(model->aiPanelProjectID.get(), project.id);
  EXPECT_EQ(model->page.get(), AppPage::project(project.id));
}

}  // namespace
}  // namespace quor::test
