#pragma once
#include <gtkmm/box.h>
#include <gtkmm/label.h>

#include "QuorUI/ai/ChoiceMenu.hpp"
#include "QuorUI/ai/ComposerParts.hpp"
#include "QuorUI/ai/ComposerState.hpp"
#include "QuorUI/ai/TaskEditor.hpp"
#include "QuorUI/app/AppModel.hpp"
#include "QuorUI/design/CardSurface.hpp"
#include "QuorUI/design/Pill.hpp"
#include "QuorUI/window/MessageInPlace.hpp"

namespace quor {

// The AI page's composer card: the project menu, the task, the autonomy level, the model's
// error and status messages, and Start (or the hand-off to the Antigravity application) and
// Run in terminal. It edits the page's composer state; the agent is chosen on the page's
// tiles. When the chosen project has gone, it says "Choose a project" and Start does nothing.
class AIComposerCard : public CardSurface {
 public:
  AIComposerCard(AppModel& model, ComposerState& state);

  // Shows the state and the model's facts; the page calls it after changing the state.
  void sync();

  ChoiceMenu& projectMenu() { return projectMenu_; }
  TaskEditor& editor() { return editor_; }
  AutonomyPicker& picker() { return picker_; }
  IconNote& explanation() { return explanation_; }
  Gtk::Label& errorLabel() { return error_; }
  Gtk::Label& statusLabel() { return status_; }
  IconNote& linkNote() { return linkNote_; }
  Pill& terminalPill() { return terminal_; }
  Pill& startPill() { return start_; }

 private:
  void start();
  void runInTerminal();
  void syncProjects();
  void syncMessages();
  void syncButtons();

  AppModel& model_;
  ComposerState& state_;
  Gtk::Box column_{Gtk::Orientation::VERTICAL, 14};
  Gtk::Box titleRow_{Gtk::Orientation::HORIZONTAL, 12};
  Gtk::Label heading_;
  ChoiceMenu projectMenu_{"Project"};
  TaskEditor editor_;
  Gtk::Box autonomyRow_{Gtk::Orientation::HORIZONTAL, 12};
  Gtk::Label autonomyLabel_;
  AutonomyPicker picker_;
  IconNote explanation_;
  Gtk::Label error_;
  Gtk::Label status_;
  Gtk::Box buttonRow_{Gtk::Orientation::HORIZONTAL, 10};
  IconNote linkNote_;
  Pill terminal_;
  Pill start_;
  MessageInPlace messages_{*this, model_.statusMessage, [this] { syncMessages(); }};
};

}  // namespace quor
