/*
 * Draws one step of an agent run in a reusable row. The kind of event picks the style class, the
 * symbol and the line limit, then the text is cut and put in the label. The row remembers the
 * position and expansion it last drew.
 */
#include "QuorUI/ai/StepRow.hpp"

#include "QuorKit/TextCut.hpp"
#include "QuorUI/ai/AgentLook.hpp"
#include "QuorUI/ai/RunCardText.hpp"
#include "QuorUI/design/Symbols.hpp"
#include "QuorUI/design/WrappingText.hpp"

namespace quor {
namespace {

constexpr int textLines = 3, resultLines = 4;

}  // namespace

StepRow::StepRow() { add_css_class("quor-run-step"); }

// A reused row may still carry another kind's classes, so all five go first. A result's colour
// class has to be added after this call.
void StepRow::setClass(const char* kind) {
  for (const char* each : {"text", "tool", "result", "quor-ai-good", "quor-ai-bad"}) remove_css_class(each);
  add_css_class(kind);
}

void StepRow::showStep(const AgentEvent& event, std::size_t position, bool expanded) {
  // Only position and expansion are compared, not the event itself.
  if (position_ == position && expanded_ == expanded) return;
  position_ = position;
  expanded_ = expanded;
  int lines = -1;
  std::optional<std::string> symbolName;
  if (event.asText()) {
    setClass("text");
    lines = textLines;
  } else if (const auto* tool = event.asTool()) {
    setClass("tool");
    symbolName = std::string(AgentLook::toolSymbol(tool->name));
  } else if (const auto* result = event.asResult()) {
    setClass("result");
    add_css_class(result->success ? "quor-ai-good" : "quor-ai-bad");
    symbolName = result->success ? "checkmark.seal.fill" : "xmark.octagon.fill";
    lines = resultLines;
  }
  // The cut runs before shownText sees the text. The quor:: prefix is needed: inside the class,
  // the bare name finds the member, which takes no argument.
  const std::string text = quor::shownText(cutToBytes(RunCardText::stepText(event), shownTextBytes));
  symbol().set_visible(symbolName.has_value());
  if (symbolName) symbol().set_from_icon_name(Symbols::iconName(*symbolName));
  // A tool leaves lines at -1 and is never limited; collapsed, a text gets 3 lines and a result 4.
  const bool limited = lines > 0 && !expanded;
  label().set_lines(limited ? lines : -1);
  label().set_ellipsize(limited ? Pango::EllipsizeMode::END : Pango::EllipsizeMode::NONE);
  // Every step said as it came is read again with Tab, but a result's words are the card's
  // answer, which takes Tab itself.
  label().set_selectable(event.asResult() == nullptr);
  WrappingText::setText(label(), text);
}

}  // namespace quor
