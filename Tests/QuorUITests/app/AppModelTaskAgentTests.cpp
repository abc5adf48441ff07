#include "AppModelFixture.hpp"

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

TEST_F(TaskAgentTests, AStoppedRunEndsStoppedWithoutANotification) {
  makeModel();
  useCustomAgent(*model, "exec sleep 30");
  auto run = model->startAgent(AgentKind::custom, "wait", sample(root.path()));
  blockOn(model->stopAgent(run));
  ASSERT_TRUE(eventually([&] { return !run->isRunning(); }));
  EXPECT_EQ(run->status.get(), AgentRun::Status::stopped());
  EXPECT_TRUE(notifier->posted.empty());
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
