#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <deque>

#include "QuorCore/agents/AgentEvent.hpp"
#include "QuorProcess/AgentRun.hpp"

namespace quor {

// What a run card says, from the run alone: plain functions the card only shows.
namespace RunCardText {

// A collapsed card shows this many of the newest steps; more offer "Show all N steps".
inline constexpr std::size_t collapsedSteps = 6;

// The run's length, "42s" or "62m 5s" (no hours), to its end or to `now` while it runs,
// truncated to whole seconds.
std::string elapsed(AgentRun::Clock::time_point started, std::optional<AgentRun::Clock::time_point> ended,
                    AgentRun::Clock::time_point now);

// What went wrong, said once on its own line: a failed run's message, nothing otherwise.
std::optional<std::string> failure(const AgentRun::Status& status);
// An ended run's answer is shown unless it only repeats what went wrong.
bool showsAnswer(const AgentRun::Status& status, const std::optional<std::string>& answer);
// Review changes and a reply follow an ended run, except one whose program never ran: the
// shell found no such program or could not execute it, so nothing changed and no one answers.
bool offersFollowUp(const AgentRun::Status& status);

// What a run that succeeded without a single step says in their place, so that an empty card is
// not read as work done: "Codex printed nothing."; none for any other run. `stepsEver` counts the
// steps dropped from the front too.
std::optional<std::string> silence(AgentKind agent, const AgentRun::Status& status, std::size_t stepsEver);

// The part of a task after the last follow-up marker: a reply shows only what was replied.
std::string taskText(const std::string& task);

// "$0.042": a run's cost in dollars to a tenth of a cent. The stream's reader takes only a sum
// a run can cost (`ClaudeStreamParser`), so a cost never runs to hundreds of digits.
std::string cost(double usd);

// How many of the steps a collapsed card shows: a failed run's last step is left out when the
// failure already says it.
std::size_t collapsedStepCount(const std::deque<AgentEvent>& events, const AgentRun::Status& status);
// Where the shown steps start among `count`: all of them expanded, else the newest six.
std::size_t firstShownStep(std::size_t count, bool expanded);
bool offersToggle(std::size_t count);
// "Show less", or "Show all 7 steps".
std::string toggleTitle(bool expanded, std::size_t count);

// "Bash · ls -la", or the name alone without a detail.
std::string toolTitle(const AgentEvent::Tool& tool);
// What a step's row shows, whole: what the agent said, the tool's title, or the result's summary.
std::string stepText(const AgentEvent& event);

// "Reply to Claude Code…".
std::string replyPlaceholder(AgentKind agent);
// "Claude Code · shop".
std::string title(AgentKind agent, const std::string& projectName);
// What a screen reader calls a run's Stop, as several runs may show: "Stop Claude Code in shop".
std::string stopName(AgentKind agent, const std::string& projectName);
// What a screen reader hears when a run starts and when it ends: "Claude Code in shop: Working",
// "Claude Code in shop: Done".
std::string state(AgentKind agent, const std::string& projectName, const AgentRun::Status& status);

// What a screen reader hears when a run ends: its state, then why it failed ("Claude Code in
// shop: Failed: Exited with code 127: claude: command not found") or the answer the card shows
// ("Claude Code in shop: Done: Added a toggle."); its state alone without either.
std::string ending(AgentKind agent, const std::string& projectName, const AgentRun::Status& status,
                   const std::optional<std::string>& answer);

// The outcome badge's words; "Working" while the run runs.
std::string badge(const AgentRun::Status& status);

}  // namespace RunCardText
}  // namespace quor
