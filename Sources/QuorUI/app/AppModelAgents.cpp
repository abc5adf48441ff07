// Agent runs: start, follow, stop, reply, and the hand-offs to a terminal or another program.
#include <algorithm>
#include <system_error>

#include "QuorCore/agents/AgentCommandBuilder.hpp"
#include "QuorCore/agents/AgentKindInfo.hpp"
#include "QuorKit/ProcessMark.hpp"
#include "QuorKit/TextCut.hpp"
#include "QuorProcess/AgentOutputReader.hpp"
#include "QuorProcess/FailureLine.hpp"
#include "QuorProcess/LineSplitter.hpp"
#include "QuorProcess/OutputInbox.hpp"
#include "QuorProcess/ProcessSpawner.hpp"
#include "QuorUI/app/AppModel.hpp"

namespace quor {
namespace {

std::string lastText(const AgentRun& run) {
  for (auto event = run.events.get().rbegin(); event != run.events.get().rend(); ++event)
    if (auto* text = event->asText()) return text->text;
  return {};
}

// Among its newest text steps, the one that reads as the error ("claude: command not found"),
// else the last.
std::string failureText(const AgentRun& run) {
  std::vector<std::string_view> texts;
  const auto& steps = run.events.get();
  for (auto event = steps.rbegin(); event != steps.rend() && texts.size() < FailureLine::lookBack; ++event)
    if (auto* text = event->asText()) texts.push_back(text->text);
  std::ranges::reverse(texts);
  if (texts.empty()) return {};
  return FailureLine::errorText(texts).value_or(std::string(texts.back()));
}

// The detail of a failed run: the reported summary when the agent said it failed, else its
// failure text.
std::string failureDetail(const AgentRun& run) {
  if (run.reportedSuccess.get() == false) return run.summary.get().value_or("");
  return failureText(run);
}

AgentRun::Status endStatus(const AgentRun& run, int code) {
  if (run.stopRequested.get()) return AgentRun::Status::stopped();
  if (code == 0 && run.reportedSuccess.get() != false) return AgentRun::Status::succeeded();
  auto detail = failureDetail(run);
  return AgentRun::Status::failed("Exited with code " + std::to_string(code) + (detail.empty() ? "" : ": " + detail),
                                  code);
}

}  // namespace

std::shared_ptr<AgentRun> AppModel::startAgent(AgentKind kind, const std::string& task, const Project& project,
                                               const std::optional<ProjectTask>& linkedTask,
                                               std::optional<AgentAutonomy> autonomy,
                                               const std::shared_ptr<AgentRun>& replyingTo) {
  std::string trimmed(trimmingWhitespace(task));
  if (trimmed.empty()) {
    agentError.set("Describe the task first.");
    return nullptr;
  }
  if (kind == AgentKind::antigravity && !agents_->hasCommandLine(AgentKind::antigravity)) {
    openInAntigravity(project, trimmed);
    return nullptr;
  }
  if (trimmed.size() > AgentCommandBuilder::maxTaskBytes()) {
    agentError.set(AgentCommandBuilder::taskTooLongText());
    return nullptr;
  }
  const auto& settings = currentSettings();
  auto level = autonomy.value_or(settings.agentAutonomy);
  auto session = replyingTo ? replyingTo->sessionID.get() : std::nullopt;
  auto command =
      AgentCommandBuilder::command(kind, level, settings.customAgentCommand, session, agents_->program(kind));
  if (!command) {
    agentError.set("Set the custom agent's command in Settings → AI first.");
    return nullptr;
  }
  // A task of another project is never ticked off by this run.
  const bool linksTask = linkedTask && linkedTask->projectID == project.id;
  auto run = std::make_shared<AgentRun>(kind, project, trimmed, level,
                                        linksTask ? std::optional(linkedTask->id) : std::nullopt,
                                        replyingTo ? std::optional(replyingTo->id) : std::nullopt, session);
  SpawnedProcess process;
  try {
    ProcessSpawner::Environment environment{
        {std::string(AgentCommandBuilder::taskVariable), trimmed}, {"NO_COLOR", "1"}, {"TERM", "dumb"}};
    process = ProcessSpawner::spawn(*command, project.root, environment);
  } catch (const std::system_error& error) {
    agentError.set("Couldn't start " + std::string(displayName(kind)) + ": " + error.code().message());
    return nullptr;
  }
  run->pid.set(process.pid);
  run->processMark = process.mark;
  connectAgent(run, process.fd);
  agentError.set(std::nullopt);
  agentRuns.modify([&](auto& runs) { runs.insert(runs.begin(), run); });
  return run;
}

// The reader thread reads the output into steps; the main thread only adds them to the run,
// in batches it takes when it has time, and ends the run after the last of them.
void AppModel::connectAgent(const std::shared_ptr<AgentRun>& run, int fd) {
  std::weak_ptr<AgentRun> weakRun = run;
  auto inbox = OutputInbox<AgentStepBatch>::make([weakRun](AgentStepBatch& steps) {
    if (auto run = weakRun.lock()) run->add(steps);
  });
  ProcessSpawner::pumpBatches(
      SpawnedProcess{run->pid.get(), fd, run->processMark},
      [reader = AgentOutputReader(run->agent, run->projectRoot), inbox,
       steps = AgentStepBatch()](LineBatch& lines) mutable {
        lines.forEach([&](std::string_view line) { reader.read(line, steps); });
        if (!steps.empty()) inbox->add(steps);
      },
      [this, weakRun, inbox, alive = std::weak_ptr<int>(alive_)](std::optional<int> code) {
        inbox->deliverWaitingThen([this, weakRun, alive, code] {
          auto run = weakRun.lock();
          if (run && !alive.expired()) agentFinished(run, code.value_or(ProcessManager::unknownExitCode));
        });
      },
      LineSplitter::agentCap);
}

void AppModel::agentFinished(const std::shared_ptr<AgentRun>& run, int code) {
  // Nothing the agent started outlives its run, also what left its process group.
  ProcessMark::endMarked(run->processMark, agentGrace()).detach();
  run->endedAt.set(AgentRun::Clock::now());
  run->status.set(endStatus(*run, code));
  bool succeeded = run->status.get().kind == AgentRun::Status::Kind::succeeded;
  if (succeeded && run->linkedTaskID) {
    auto linked = std::ranges::find(tasks.get(), *run->linkedTaskID, &ProjectTask::id);
    if (linked != tasks.get().end()) setTaskDone(ProjectTask(*linked), true);
  }
  if (run->status.get().kind == AgentRun::Status::Kind::stopped) return;
  auto summary = run->summary.get() ? *run->summary.get() : succeeded ? lastText(*run) : failureText(*run);
  post(NotificationEvent{NotificationEvent::AgentFinished{run->projectName, run->projectID,
                                                          std::string(displayName(run->agent)), succeeded, summary}});
}

std::shared_ptr<AgentRun> AppModel::continueAgent(const std::shared_ptr<AgentRun>& run, const std::string& message) {
  std::string trimmed(trimmingWhitespace(message));
  if (trimmed.empty() || run->isRunning()) return nullptr;
  auto target = project(run->projectID);
  if (!target) return nullptr;
  const auto& session = run->sessionID.get();
  bool resumes = run->agent == AgentKind::claude && session && AgentCommandBuilder::isSessionID(*session);
  auto task = resumes ? trimmed
                      : AgentCommandBuilder::followUpTask(run->task, run->answer().value_or(""), trimmed);
  return startAgent(run->agent, task, *target, std::nullopt, run->autonomy, run);
}

// An agent has the grace a service has: quitting waits one for all of them.
std::chrono::milliseconds AppModel::agentGrace() const {
  return std::chrono::duration_cast<std::chrono::milliseconds>(processes_->killTimeout());
}

Task<void> AppModel::stopAgent(std::shared_ptr<AgentRun> run) {
  if (!run->isRunning()) co_return;
  run->stopRequested.set(true);
  auto terminating = ProcessSpawner::terminateGroup(run->pid.get(), agentGrace(), run->processMark);
  co_await terminating;
}

// Every run is asked at once and their graces run side by side.
Task<void> AppModel::stopAllAgents() {
  const auto runs = agentRuns.get();
  std::vector<Task<void>> stopping;
  for (const auto& run : runs) stopping.push_back(stopAgent(run));
  for (auto& each : stopping) co_await each;
}

int AppModel::runningAgentCount() const {
  return static_cast<int>(std::ranges::count_if(agentRuns.get(), [](const auto& run) { return run->isRunning(); }));
}

void AppModel::signIn(AgentKind kind) {
  auto command = AgentCommandBuilder::signInCommand(kind, agents_->program(kind));
  if (!command) return;
  auto folder = currentSettings().scanRoot;
  terminals_->open(folder)->send(*command + "\n");
  page.set(AppPage::folder(folder.string()));
  detailTab.set(DetailTab::terminal);
}

// The task reaches the shell as a variable of its environment: typed, a control character in
// it (Ctrl-C, a line feed) would end the line and run the rest as a command. A task too long
// for the environment is refused before a terminal opens on a shell that could not start.
void AppModel::startAgentInTerminal(AgentKind kind, const std::string& task, const Project& project) {
  auto line = AgentCommandBuilder::interactiveCommand(kind, task, agents_->program(kind));
  if (!line) return;
  if (task.size() > AgentCommandBuilder::maxTaskBytes()) {
    agentError.set(AgentCommandBuilder::taskTooLongText());
    return;
  }
  TerminalEnvironment::Variables environment{{std::string(AgentCommandBuilder::taskVariable), task}};
  terminals_->open(project.root, std::move(environment))->send(*line + "\n");
  agentError.set(std::nullopt);
  page.set(AppPage::project(project.id));
  detailTab.set(DetailTab::terminal);
}

void AppModel::draftAgentTask(const ProjectTask& task, const Project& project) {
  auto text = task.notes.empty() ? task.title : task.title + "\n\n" + task.notes;
  agentDraft.set(AgentDraft{project.id, text, task.id});
  if (page.get() == AppPage::project(project.id)) aiPanelProjectID.set(project.id);
  else page.set(AppPage::ai());
}

void AppModel::openInAntigravity(const Project& project, const std::string& task) {
  if (desktop_.copyText) desktop_.copyText(task);
  if (desktop_.openWith) desktop_.openWith(project.root, antigravityApp_);
  agentError.set(std::nullopt);
  statusMessage.set(StatusMessage::make(
      "Opened " + project.name +
          " in Antigravity. The task is on your clipboard — paste it into the Agent Manager.",
      false));
}

}  // namespace quor
