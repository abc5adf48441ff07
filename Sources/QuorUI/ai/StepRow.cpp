#include "QuorUI/ai/StepRow.hpp"

#include "QuorKit/TextCut.hpp"
#include "QuorUI/ai/AIStyle.hpp"
#include "QuorUI/ai/AgentLook.hpp"
#include "QuorUI/ai/RunCardText.hpp"
#include "QuorUI/design/Symbols.hpp"

namespace quor {
namespace {

constexpr int textLines = 3, resultLines = 4;

}  // namespace

StepRow::StepRow() : Gtk::Box(Gtk::Orientation::HORIZONTAL, 6) {
  add_css_class("quor-run-step");
  AIStyle::leadText(symbol_);
  label_.set_xalign(0);
  label_.set_wrap(true);
  label_.set_wrap_mode(Pango::WrapMode::WORD_CHAR);
  label_.set_hexpand(true);
  append(symbol_);
  append(label_);
}

void StepRow::setClass(const char* kind) {
  for (const char* each : {"text", "tool", "result", "quor-ai-good", "quor-ai-bad"}) remove_css_class(each);
  add_css_class(kind);
}

void StepRow::show(const AgentEvent& event, std::size_t position, bool expanded) {
  if (position_ == position && expanded_ == expanded) return;
  position_ = position;
  expanded_ = expanded;
  int lines = -1;
  std::string text;
  std::optional<std::string> symbol;
  if (const auto* said = event.asText()) {
    setClass("text");
    text = said->text;
    lines = textLines;
  } else if (const auto* tool = event.asTool()) {
    setClass("tool");
    text = RunCardText::toolTitle(*tool);
    symbol = std::string(AgentLook::toolSymbol(tool->name));
  } else if (const auto* result = event.asResult()) {
    setClass("result");
    add_css_class(result->success ? "quor-ai-good" : "quor-ai-bad");
    text = result->summary;
    symbol = result->success ? "checkmark.seal.fill" : "xmark.octagon.fill";
    lines = resultLines;
  }
  if (!expanded) text = cutToBytes(text, collapsedTextBytes);
  symbol_.set_visible(symbol.has_value());
  if (symbol) symbol_.set_from_icon_name(Symbols::iconName(*symbol));
  const bool limited = lines > 0 && !expanded;
  label_.set_lines(limited ? lines : -1);
  label_.set_ellipsize(limited ? Pango::EllipsizeMode::END : Pango::EllipsizeMode::NONE);
  label_.set_selectable(event.asTool() == nullptr);
  label_.set_text(text);
}

}  // namespace quor
