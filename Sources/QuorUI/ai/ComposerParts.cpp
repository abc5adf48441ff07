#include "QuorUI/ai/ComposerParts.hpp"

#include "QuorKit/RawValue.hpp"
#include "QuorCore/agents/AgentKindInfo.hpp"
#include "QuorUI/ai/AIStyle.hpp"
#include "QuorUI/ai/ComposerState.hpp"
#include "QuorUI/browser/BrowserStyle.hpp"
#include "QuorUI/design/Symbols.hpp"

namespace quor {

IconNote::IconNote() : Gtk::Box(Gtk::Orientation::HORIZONTAL, 6) {
  AIStyle::install();
  AIStyle::leadText(symbol_);
  label_.set_xalign(0);
  label_.set_wrap(true);
  label_.set_wrap_mode(Pango::WrapMode::WORD_CHAR);
  label_.set_hexpand(true);
  append(symbol_);
  append(label_);
}

void IconNote::show(const std::string& text, const std::string& symbol) {
  label_.set_text(text);
  symbol_.set_from_icon_name(Symbols::iconName(symbol));
}

void IconNote::setTone(const char* toneClass) {
  if (tone_ == toneClass) return;
  if (!tone_.empty()) remove_css_class(tone_);
  tone_ = toneClass;
  add_css_class(tone_);
}

AutonomyPicker::AutonomyPicker() {
  BrowserStyle::install();
  std::vector<std::string> titles;
  for (AgentAutonomy level : allCases<AgentAutonomy>()) titles.emplace_back(title(level));
  setTitles(titles);
  signalPicked().connect([this](std::size_t index) { chosen_.emit(allCases<AgentAutonomy>()[index]); });
}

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
