#pragma once
#include <cstddef>
#include <optional>

#include "QuorCore/agents/AgentEvent.hpp"
#include "QuorUI/ai/IconNote.hpp"
#include "QuorUI/design/WrappingText.hpp"

namespace quor {

// One step of a run card: a text the agent said, a tool it used (with the tool's symbol), or
// its result (a seal or an octagon, green or red). Collapsed, long texts are cut to a few
// lines; a text is also cut in bytes before Pango sees it, collapsed or expanded, so a
// megabyte step costs no more to show than a short one.
class StepRow : public IconNote {
 public:
  // Collapsed or expanded, a row never shows more than this of a step's text.
  static constexpr std::size_t shownTextBytes = WrappingText::shownBytes;

  StepRow();

  // `position`: the step's place among every step the run ever reported, so a row that
  // already shows it is left alone.
  void showStep(const AgentEvent& event, std::size_t position, bool expanded);
  std::optional<std::size_t> shownPosition() const { return position_; }
  std::string shownText() { return label().get_text(); }

 private:
  void setClass(const char* kind);

  std::optional<std::size_t> position_;
  bool expanded_ = false;
};

}  // namespace quor
