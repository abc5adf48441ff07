/*
 * Turns one output line into steps in a batch the caller owns. Claude's lines go through its
 * stream parser, other agents' lines become plain text, and both paths bound an event before
 * adding it.
 */
#include "QuorProcess/AgentOutputReader.hpp"

#include <type_traits>
#include <variant>

#include "QuorKit/EscapeSequences.hpp"
#include "QuorKit/TextCut.hpp"
#include "QuorCore/agents/ClaudeStreamParser.hpp"
#include "QuorProcess/AgentRun.hpp"

namespace quor {
namespace {

// A cut text can end slightly above the cap, since `cutToBytes` adds a line break and the notice
// after the bytes it keeps.
void bound(std::string& text) {
  if (text.size() > AgentRun::maxStepTextBytes) text = cutToBytes(text, AgentRun::maxStepTextBytes);
}

AgentEvent bounded(AgentEvent event) {
  std::visit(
      [](auto& step) {
        using Step = std::decay_t<decltype(step)>;
        if constexpr (std::is_same_v<Step, AgentEvent::Text>) bound(step.text);
        if constexpr (std::is_same_v<Step, AgentEvent::Tool>) {
          bound(step.name);
          bound(step.detail);
        }
        if constexpr (std::is_same_v<Step, AgentEvent::Result>) bound(step.summary);
      },
      event.value);
  return event;
}

}  // namespace

void AgentOutputReader::read(std::string_view rawLine, AgentStepBatch& steps) const {
  // A program that ends its lines with CR LF means no carriage return in what it says.
  const std::string_view line = withoutCarriageReturnAtEnd(rawLine);
  if (agent_ == AgentKind::claude) {
    auto parsed = ClaudeStreamParser::read(line, projectRoot_);
    // The session ID goes to the batch apart from the steps, so a line without events can still
    // report one.
    if (parsed.sessionID) steps.reportSession(std::move(*parsed.sessionID));
    for (auto& event : parsed.events) steps.add(bounded(std::move(event)));
    return;
  }
  std::string shown = withoutEscapeSequences(line).text;
  // Trimming only decides whether the line is blank; the step keeps its indentation.
  if (trimmingSpacesAndTabs(shown).empty()) return;
  steps.add(bounded(AgentEvent::text(std::move(shown))));
}

}  // namespace quor
