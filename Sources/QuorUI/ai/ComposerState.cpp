/*
 * Holds the rules behind a composer, apart from its widgets: which project, task and settings the
 * next run uses, and the wording of menus, buttons and notes. The state methods change or read one
 * ComposerState, while the ComposerText functions work from their arguments alone. Lists of
 * projects and tasks are passed in at each call, so the state keeps ids and looks them up afresh.
 */
#include "QuorUI/ai/ComposerState.hpp"

#include <algorithm>

#include "QuorKit/TextCut.hpp"
#include "QuorCore/agents/AgentKindInfo.hpp"

namespace quor {

void ComposerState::appear(const AppSettings& settings) {
  agent = settings.defaultAgent;
  autonomy = settings.agentAutonomy;
}

// Both refusals come before the first assignment, so a draft that is not taken leaves the state
// untouched. Taking one leaves the agent, the autonomy and the error as they were.
bool ComposerState::takeDraft(const std::optional<AgentDraft>& draft, const std::optional<std::string>& onlyProject) {
  if (!draft) return false;
  if (onlyProject && draft->projectID != *onlyProject) return false;
  text = draft->text;
  projectID = draft->projectID;
  linkedTaskID = draft->taskID;
  return true;
}

void ComposerState::started() {
  text.clear();
  linkedTaskID.reset();
  error.reset();
}

std::optional<Project> ComposerState::project(const std::vector<Project>& projects) const {
  if (!projectID) {
    if (projects.empty()) return std::nullopt;
    return projects.front();
  }
  // An id that was chosen but is not found gives none and does not fall back to the first project;
  // that fallback belongs only to the case above, where nothing was chosen.
  const auto found = std::ranges::find(projects, *projectID, &Project::id);
  if (found == projects.end()) return std::nullopt;
  return *found;
}

bool ComposerState::hasTask() const { return !trimmingWhitespace(text).empty(); }

std::optional<ProjectTask> ComposerState::linkedTask(const std::vector<ProjectTask>& tasks) const {
  if (!linkedTaskID) return std::nullopt;
  // A link whose task has since been deleted gives none, the same answer as no link at all.
  const auto found = std::ranges::find(tasks, *linkedTaskID, &ProjectTask::id);
  if (found == tasks.end()) return std::nullopt;
  return *found;
}

namespace ComposerText {

std::string projectMenuTitle(const std::optional<Project>& project) { return project ? project->name : noProject; }

bool opensApp(AgentKind agent, bool antigravityCommandLine) {
  return agent == AgentKind::antigravity && !antigravityCommandLine;
}

std::string pageStartTitle(bool opensApp) { return opensApp ? "Open in Antigravity" : "Start"; }

std::string panelStartTitle(bool opensApp) { return opensApp ? "Open" : "Start"; }

std::string panelPlaceholder(AgentKind agent, const std::string& projectName) {
  return "What should " + std::string(displayName(agent)) + " do in " + projectName + "?";
}

std::string agentMenuTitle(AgentKind agent, bool installed) {
  return std::string(displayName(agent)) + (installed ? "" : " (not installed)");
}

std::optional<std::string> missingAgentNote(AgentKind agent, const AgentCatalog::Statuses& looked) {
  const auto status = looked.find(agent);
  if (status == looked.end() || status->second.installed) return std::nullopt;
  return std::string(displayName(agent)) + " is not installed.";
}

std::string draftTaken(const std::string& task) {
  // Without a line break find() gives npos and substr keeps the whole task; "Write the docs\nand
  // the index" is cut to "Write the docs".
  return "\u201C" + oneLine(task.substr(0, task.find('\n'))) + "\u201D is in the task field, ready to start.";
}

std::string explanationSymbol(AgentAutonomy autonomy) {
  return explanationWarns(autonomy) ? "exclamationmark.triangle.fill" : "info.circle";
}

bool explanationWarns(AgentAutonomy autonomy) { return autonomy == AgentAutonomy::full; }

}  // namespace ComposerText
}  // namespace quor
