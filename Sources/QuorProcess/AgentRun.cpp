#include "QuorProcess/AgentRun.hpp"

#include <glib.h>

#include <type_traits>
#include <variant>

#include "QuorKit/TextCut.hpp"
#include "QuorCore/agents/ClaudeStreamParser.hpp"
#include "QuorProcess/PortParser.hpp"

namespace quor {
namespace {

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

std::string newUUID() {
  gchar* text = g_uuid_string_random();
  std::string uuid = text;
  g_free(text);
  return uuid;
}

}  // namespace

AgentRun::AgentRun(AgentKind agent, const Project& project, std::string task, AgentAutonomy autonomy,
                   std::optional<std::string> linkedTaskID, std::optional<std::string> parentID,
                   std::optional<std::string> sessionID)
    : id(newUUID()),
      agent(agent),
      projectID(project.id),
      projectName(project.name),
      projectRoot(project.root),
      task(std::move(task)),
      autonomy(autonomy),
      linkedTaskID(std::move(linkedTaskID)),
      parentID(std::move(parentID)),
      sessionID(std::move(sessionID)),
      startedAt(Clock::now()) {}

std::optional<std::string> AgentRun::answer() const {
  if (summary.get() && !summary.get()->empty()) return summary.get();
  const auto& steps = events.get();
  for (auto step = steps.rbegin(); step != steps.rend(); ++step)
    if (const auto* text = step->asText()) return text->text;
  return std::nullopt;
}

std::vector<AgentEvent> AgentRun::eventsOf(const std::string& rawLine) {
  // A program that ends its lines with CR LF means no carriage return in what it says.
  const std::string_view line = withoutCarriageReturnAtEnd(rawLine);
  if (agent == AgentKind::claude) {
    auto read = ClaudeStreamParser::read(line, projectRoot);
    if (read.sessionID) sessionID.set(std::move(read.sessionID));
    return std::move(read.events);
  }
  if (trimmingSpacesAndTabs(line).empty()) return {};
  return {AgentEvent::text(PortParser::stripANSI(line))};
}

void AgentRun::record(const AgentEvent::Result& result) {
  reportedSuccess.set(result.success);
  summary.set(result.summary);
  costUSD.set(result.costUSD);
}

void AgentRun::append(const std::vector<std::string>& lines) {
  std::vector<AgentEvent> added;
  for (const auto& line : lines) {
    for (auto& event : eventsOf(line)) {
      auto step = bounded(std::move(event));
      if (const auto* result = step.asResult()) record(*result);
      added.push_back(std::move(step));
    }
  }
  if (added.empty()) return;
  appended_ += added.size();
  events.modify([&](std::deque<AgentEvent>& steps) {
    steps.insert(steps.end(), std::make_move_iterator(added.begin()), std::make_move_iterator(added.end()));
    if (steps.size() > maxEvents) steps.erase(steps.begin(), steps.end() - static_cast<std::ptrdiff_t>(maxEvents));
  });
}

}  // namespace quor
