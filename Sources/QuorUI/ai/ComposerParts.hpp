#pragma once
#include "QuorCore/agents/AgentKind.hpp"
#include "QuorUI/ai/IconNote.hpp"
#include "QuorUI/browser/SegmentedPicker.hpp"

namespace quor {

// The three autonomy levels as segments, titled "Plan only", "Edit files", "Full auto".
class AutonomyPicker : public SegmentedPicker {
 public:
  AutonomyPicker();
  void show(AgentAutonomy autonomy);
  sigc::signal<void(AgentAutonomy)>& signalChosen() { return chosen_; }

 private:
  sigc::signal<void(AgentAutonomy)> chosen_;
};

// The explanation under the picker: a warning in orange for full autonomy.
void showExplanation(IconNote& note, AgentAutonomy autonomy);

}  // namespace quor
