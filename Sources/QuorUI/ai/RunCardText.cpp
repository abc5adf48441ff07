/*
 * Turns a run's status, events and task into the strings and yes-or-no answers its card shows. The
 * functions keep no state, and the current time is passed in by the caller. Several build on each
 * other: ending() extends state(), which uses badge(), and the same test for a repeated failure
 * message decides both whether an answer shows and how many steps count.
 */
#include "QuorUI/ai/RunCardText.hpp"

#include <cstdio>

#include "QuorKit/TextCut.hpp"
#include "QuorCore/agents/AgentKindInfo.hpp"

namespace quor::RunCardText {
namespace {

constexpr std::string_view followUpMarker = "Follow-up:\n\n";
// The shell's exit codes for a command it could not execute (126) or did not find (127).
constexpr int notExecutable = 126, notFound = 127;

}  // namespace

std::string elapsed(AgentRun::Clock::time_point started, std::optional<AgentRun::Clock::time_point> ended,
                    AgentRun::Clock::time_point now) {
  // Whole seconds are cut, not rounded: 59.9 s gives "59s", and 60 s gives "1m 0s".
  const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(ended.value_or(now) - started).count();
  return seconds >= 60 ? std::to_string(seconds / 60) + "m " + std::to_string(seconds % 60) + "s"
                       : std::to_string(seconds) + "s";
}

std::optional<std::string> failure(const AgentRun::Status& status) {
  if (status.kind != AgentRun::Status::Kind::failed) return std::nullopt;
  return status.failureMessage;
}

bool showsAnswer(const AgentRun::Status& status, const std::optional<std::string>& answer) {
  if (status.kind == AgentRun::Status::Kind::running || !answer || answer->empty()) return false;
  // Compares with the end because a failure message may put its own words first: for "Exited with
  // code 1: no access" the answer "no access" is left out. The empty answer was ruled out above,
  // as any text ends with an empty one.
  return !(status.kind == AgentRun::Status::Kind::failed && status.failureMessage.ends_with(*answer));
}

bool offersFollowUp(const AgentRun::Status& status) {
  if (status.kind == AgentRun::Status::Kind::running) return false;
  return !(status.exitCode == notExecutable || status.exitCode == notFound);
}

std::optional<std::string> silence(AgentKind agent, const AgentRun::Status& status, std::size_t stepsEver) {
  if (status.kind != AgentRun::Status::Kind::succeeded || stepsEver > 0) return std::nullopt;
  return std::string(displayName(agent)) + " printed nothing.";
}

std::string taskText(const std::string& task) {
  // Searches from the end, since a reply to a reply holds the marker more than once; only the text
  // after the last one is kept. A task without the marker comes back whole.
  const auto at = task.rfind(followUpMarker);
  return at == std::string::npos ? task : task.substr(at + followUpMarker.size());
}

std::string cost(double usd) {
  char text[32];
  // Three decimals, so 0.0421 becomes "$0.042". The size passed in keeps the write inside the
  // buffer, and a longer text would be cut to fit.
  std::snprintf(text, sizeof text, "$%.3f", usd);
  return text;
}

std::size_t collapsedStepCount(const std::deque<AgentEvent>& events, const AgentRun::Status& status) {
  // The empty case must return before back(), which needs at least one event.
  if (events.empty() || status.kind != AgentRun::Status::Kind::failed) return events.size();
  const auto& last = events.back();
  const std::string* said = nullptr;
  if (const auto* text = last.asText()) said = &text->text;
  else if (const auto* result = last.asResult()) said = &result->summary;
  // Only a text or a result can repeat the failure; for a last event of another kind said stays
  // null and all steps count.
  const bool repeated = said && !said->empty() && status.failureMessage.ends_with(*said);
  return repeated ? events.size() - 1 : events.size();
}

std::size_t firstShownStep(std::size_t count, bool expanded) {
  // The comparison also guards the unsigned subtraction below, which would wrap for a count under
  // six. With 10 steps collapsed the result is 4, so steps 4 to 9 show.
  if (expanded || count <= collapsedSteps) return 0;
  return count - collapsedSteps;
}

// At exactly six steps everything is already visible, so no toggle is offered.
bool offersToggle(std::size_t count) { return count > collapsedSteps; }

std::string toggleTitle(bool expanded, std::size_t count) {
  return expanded ? "Show less" : "Show all " + std::to_string(count) + " steps";
}

std::string toolTitle(const AgentEvent::Tool& tool) {
  return tool.detail.empty() ? tool.name : tool.name + " · " + tool.detail;
}

std::string stepText(const AgentEvent& event) {
  if (const auto* said = event.asText()) return said->text;
  if (const auto* tool = event.asTool()) return toolTitle(*tool);
  if (const auto* result = event.asResult()) return result->summary;
  // An event that is none of the three kinds gives an empty text.
  return {};
}

std::string replyPlaceholder(AgentKind agent) { return "Reply to " + std::string(displayName(agent)) + "…"; }

std::string title(AgentKind agent, const std::string& projectName) {
  return std::string(displayName(agent)) + " · " + oneLine(projectName);
}

std::string stopName(AgentKind agent, const std::string& projectName) {
  return "Stop " + std::string(displayName(agent)) + " in " + oneLine(projectName);
}

std::string state(AgentKind agent, const std::string& projectName, const AgentRun::Status& status) {
  return std::string(displayName(agent)) + " in " + oneLine(projectName) + ": " + badge(status);
}

std::string ending(AgentKind agent, const std::string& projectName, const AgentRun::Status& status,
                   const std::optional<std::string>& answer) {
  const std::string said = state(agent, projectName, status);
  // The failure comes before the answer. A failed run with an empty message falls through to the
  // answer, so the listener still hears what the card shows.
  if (const auto why = failure(status); why && !why->empty()) return said + ": " + *why;
  if (showsAnswer(status, answer)) return said + ": " + *answer;
  return said;
}

std::string badge(const AgentRun::Status& status) {
  // With no default case, compilers that check switches over enums can point out a newly added
  // kind; the return after the switch covers a value outside the four.
  switch (status.kind) {
    case AgentRun::Status::Kind::running: return "Working";
    case AgentRun::Status::Kind::succeeded: return "Done";
    case AgentRun::Status::Kind::stopped: return "Stopped";
    case AgentRun::Status::Kind::failed: return "Failed";
  }
  return {};
}

}  // namespace quor::RunCardText
