/*
 * Fills the autonomy picker and its explanation row from the agent kinds' own texts. The order of
 * allCases<AgentAutonomy>() ties everything together: the segment at index i carries the title and
 * spoken explanation of level i, a pick at i is reported as that level, and show() goes from level
 * back to position.
 */
#include "QuorUI/ai/ComposerParts.hpp"

#include "QuorKit/RawValue.hpp"
#include "QuorCore/agents/AgentKindInfo.hpp"
#include "QuorUI/ai/ComposerState.hpp"
#include "QuorUI/browser/BrowserStyle.hpp"
#include "QuorUI/design/accessibility/Spoken.hpp"

namespace quor {

AutonomyPicker::AutonomyPicker() {
  BrowserStyle::install();
  std::vector<std::string> titles;
  for (AgentAutonomy level : allCases<AgentAutonomy>()) titles.emplace_back(title(level));
  setTitles(titles);
  // What each level allows, full autonomy's warning included, is read on its segment: the note
  // under the picker is on no control.
  for (std::size_t index = 0; index < size(); ++index)
    Spoken::describe(segment(index), std::string(explanation(allCases<AgentAutonomy>()[index])));
  signalPicked().connect(
      sigc::track_object([this](std::size_t index) { chosen_.emit(allCases<AgentAutonomy>()[index]); }, *this));
}

// Compares by value rather than casting the level to an index; a level that is not in the list
// would leave the selection as it was.
void AutonomyPicker::show(AgentAutonomy autonomy) {
  const auto levels = allCases<AgentAutonomy>();
  for (std::size_t index = 0; index < levels.size(); ++index)
    if (levels[index] == autonomy) setSelected(index);
}

void showExplanation(IconNote& note, AgentAutonomy autonomy) {
  note.show(std::string(explanation(autonomy)), ComposerText::explanationSymbol(autonomy));
  note.setTone(ComposerText::explanationWarns(autonomy) ? "quor-ai-warn" : "quor-ai-secondary");
}

}  // namespace quor
