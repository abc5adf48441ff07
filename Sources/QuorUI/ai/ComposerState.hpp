#pragma once
#include <optional>
#include <string>
#include <vector>

#include "QuorCore/agents/AgentCatalog.hpp"
#include "QuorCore/agents/AgentDraft.hpp"
#include "QuorCore/agents/AgentKind.hpp"
#include "QuorCore/projects/Project.hpp"
#include "QuorCore/settings/AppSettings.hpp"
#include "QuorCore/tasks/ProjectTask.hpp"

namespace quor {

// What an AI composer holds while it is on screen (the AI page's and a project panel's): the
// task being typed, the chosen project, agent and autonomy, and the task the next run ticks
// off. Plain values and the rules over them; the composer widgets only show the answers.
struct ComposerState {
  std::string text;
  std::optional<std::string> projectID;  // the AI page's choice; the panel's project is fixed
  AgentKind agent = AgentKind::claude;
  AgentAutonomy autonomy = AgentAutonomy::edit;
  std::optional<std::string> linkedTaskID;
  // Why the model refused this composer's last request ("Describe the task first."): the model
  // keeps one message for every composer, and each shows only the answer to its own request.
  std::optional<std::string> error;

  // Each time the composer comes on screen: the settings' agent and autonomy.
  void appear(const AppSettings& settings);
  // Takes over a waiting draft, replacing the text, the project and the link; a panel passes
  // its project and takes only drafts for it. True when taken (the caller clears the draft).
  bool takeDraft(const std::optional<AgentDraft>& draft, const std::optional<std::string>& onlyProject = std::nullopt);
  // After a run started: the text, the link and the error go, the rest stays for the next task.
  void started();
  // After a request to the model (a start, a terminal): its answer, none when it took it.
  void answered(const std::optional<std::string>& refusal) { error = refusal; }
  // The model's message went: a run has started, from here or elsewhere.
  void messageCleared() { error.reset(); }

  // The project the next run works in: the chosen one; the first project while none was
  // chosen; none when the chosen one is gone (after a rescan), so a run never silently
  // starts in a folder the user did not choose.
  std::optional<Project> project(const std::vector<Project>& projects) const;
  // The text holds more than white space.
  bool hasTask() const;
  // The first task with the linked id, in any project.
  std::optional<ProjectTask> linkedTask(const std::vector<ProjectTask>& tasks) const;
};

// The composers' texts and switches.
namespace ComposerText {

inline constexpr const char* noProject = "Choose a project";
inline constexpr const char* linkNote = "Linked to a task: it's marked done when the agent succeeds";
// What the AI page's composer shows, and what the panel's "Terminal" is called for a screen
// reader: the page beside the panel has a Terminal tab of its own.
inline constexpr const char* runInTerminal = "Run in terminal";
inline constexpr const char* pagePlaceholder =
    "Describe what you want done, e.g. \"Add a dark mode toggle to the settings page and write a test for it\"";

std::string projectMenuTitle(const std::optional<Project>& project);
// Start hands the task to the Antigravity application instead of starting a run.
bool opensApp(AgentKind agent, bool antigravityCommandLine);
// "Open in Antigravity" or "Start" on the AI page; the narrower panel says "Open".
std::string pageStartTitle(bool opensApp);
std::string panelStartTitle(bool opensApp);
// "What should Codex do in shop?"
std::string panelPlaceholder(AgentKind agent, const std::string& projectName);
// "Codex", or "Codex (not installed)".
std::string agentMenuTitle(AgentKind agent, bool installed);
// "Codex is not installed." once the catalog's last look did not find the agent; none before
// it has looked (custom is never looked for), nor for an agent it found.
std::optional<std::string> missingAgentNote(AgentKind agent, const AgentCatalog::Statuses& looked);
// What a screen reader hears once a task handed over ("Ask AI") fills the composer, which is
// drawn where the focus is not: "“Write the docs” is in the task field, ready to start." (the
// task's first line).
std::string draftTaken(const std::string& task);
std::string explanationSymbol(AgentAutonomy autonomy);
// Full autonomy reads as a warning.
bool explanationWarns(AgentAutonomy autonomy);

}  // namespace ComposerText
}  // namespace quor
