#pragma once
#include <gtkmm/box.h>
#include <gtkmm/label.h>
#include <gtkmm/scrolledwindow.h>

#include "QuorCore/projects/Project.hpp"
#include "QuorUI/ai/AgentRunList.hpp"
#include "QuorUI/ai/ChoiceMenu.hpp"
#include "QuorUI/ai/ComposerParts.hpp"
#include "QuorUI/ai/ComposerState.hpp"
#include "QuorUI/ai/TaskEditor.hpp"
#include "QuorUI/app/AppModel.hpp"
#include "QuorUI/design/Pill.hpp"
#include "QuorUI/design/ThemeFollower.hpp"
#include "QuorUI/illustrations/IllustrationView.hpp"

namespace quor {

// The AI panel beside a project's page: a composer that starts an agent in this project (in
// the background or in a terminal tab) and the project's runs below it. It takes over only
// drafts for its own project; others wait for the AI page. Each time it opens, the agent and
// autonomy start from the settings' defaults and the text from empty.
class ProjectAIPanel : public Gtk::Box {
 public:
  ProjectAIPanel(AppModel& model, Project project);

  const ComposerState& state() const { return state_; }
  Gtk::Button& openPageButton() { return openPage_; }
  Gtk::Button& closeButton() { return close_; }
  ChoiceMenu& agentMenu() { return agentMenu_; }
  // Shown while the chosen agent is not installed.
  IconNote& missingAgentNote() { return missingAgent_; }
  TaskEditor& editor() { return editor_; }
  AutonomyPicker& picker() { return picker_; }
  IconNote& explanation() { return explanation_; }
  IconNote& notice() { return notice_; }
  Gtk::Label& errorLabel() { return error_; }
  IconNote& linkNote() { return linkNote_; }
  Pill& terminalPill() { return terminal_; }
  Pill& startPill() { return start_; }
  Gtk::Box& emptyState() { return empty_; }
  Gtk::Label& runsHeading() { return runsHeading_; }
  AgentRunList& runs() { return runs_; }

 protected:
  // The panel takes the focus where a task is typed.
  bool grab_focus_vfunc() override;

 private:
  void buildHeader();
  void buildComposer();
  void buildEmptyState();
  // Each time the panel opens for its project.
  void appear();
  void applyDraft();
  void panelChanged();
  void sync();
  void syncButtons();
  void syncRuns();
  void start();
  void runInTerminal();

  AppModel& model_;
  Project project_;
  ComposerState state_;
  bool open_ = true;

  Gtk::Box header_{Gtk::Orientation::HORIZONTAL, 10};
  Gtk::Button openPage_;
  Gtk::Button close_;
  Gtk::ScrolledWindow scroller_;
  Gtk::Box content_{Gtk::Orientation::VERTICAL, 16};
  Gtk::Box composer_{Gtk::Orientation::VERTICAL, 10};
  ChoiceMenu agentMenu_{"Agent"};
  IconNote missingAgent_;
  TaskEditor editor_;
  AutonomyPicker picker_;
  IconNote explanation_;
  IconNote notice_;
  Gtk::Label error_;
  IconNote linkNote_;
  Gtk::Box buttonRow_{Gtk::Orientation::HORIZONTAL, 10};
  Pill terminal_;
  Pill start_;
  Gtk::Box empty_{Gtk::Orientation::VERTICAL, 10};
  IllustrationView robot_;
  Gtk::Label runsHeading_;
  AgentRunList runs_;
  ThemeFollower theme_;
};

}  // namespace quor
