#pragma once
#include <gtkmm/box.h>
#include <gtkmm/dropdown.h>
#include <gtkmm/entry.h>
#include <gtkmm/label.h>

#include <map>

#include "QuorUI/app/AppModel.hpp"
#include "QuorUI/ai/ComposerParts.hpp"
#include "QuorUI/design/Pill.hpp"
#include "QuorUI/settings/CoalescedSave.hpp"
#include "QuorUI/settings/SettingsCard.hpp"

namespace quor {

// The AI section: the agent and autonomy new runs start from, the custom agent's command line,
// and a sign-in button per installed command-line agent, which hands the sign-in to a
// terminal; the agents are looked for each time the section comes on screen. Keeps no state;
// the command is written as typed, to the file once typing pauses.
class AISection : public Gtk::Box {
 public:
  explicit AISection(AppModel& model);

  Gtk::DropDown& agentPicker() { return agent_; }
  AutonomyPicker& autonomyPicker() { return autonomy_; }
  Gtk::Label& explanation() { return explanation_; }
  Gtk::Entry& commandField() { return command_; }
  // The sign-in pill of each agent but the custom one, shown once the agent is found.
  Pill& signInPill(AgentKind kind) { return *signIn_.at(kind); }
  // What shows in its place for an agent that was looked for and not found.
  Gtk::Label& missingLabel(AgentKind kind) { return *missing_.at(kind); }
  std::size_t signInRows() const { return signIn_.size(); }

 private:
  void buildDefaults();
  void buildCustom();
  void buildSignIn();
  void syncSignIn();
  void sync();

  AppModel& model_;
  SettingsCard defaults_{"Default agent"};
  SettingsCard custom_{"Custom agent",
                       "Any command-line agent. Brantic runs it in the project folder with the task in the variable "
                       "$QUOR_TASK (quoted for you if you leave it out)."};
  SettingsCard signInCard_{"Sign-in", "Each agent keeps its own sign-in. Brantic never sees or stores your keys."};
  Gtk::DropDown agent_;
  AutonomyPicker autonomy_;
  Gtk::Label explanation_;
  Gtk::Entry command_;
  std::map<AgentKind, Pill*> signIn_;
  std::map<AgentKind, Gtk::Label*> missing_;
  CoalescedSave commandSave_;
  bool syncing_ = false;
};

}  // namespace quor
