/*
 * Gathers what an agent reports into the state of its run. Raw lines are parsed into a batch by
 * `append`, which hands it to `add`; a batch filled elsewhere can go to `add` directly. There the
 * session and results are taken out first, then the steps move into a bounded queue.
 */
#include "QuorProcess/AgentRun.hpp"

#include <glib.h>

#include <iterator>

#include "QuorProcess/AgentOutputReader.hpp"

namespace quor {
namespace {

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

// Without a summary, the newest text step still in the queue is the answer; steps already dropped
// from it can't be found.
std::optional<std::string> AgentRun::answer() const {
  if (summary.get() && !summary.get()->empty()) return summary.get();
  const auto& steps = events.get();
  for (auto step = steps.rbegin(); step != steps.rend(); ++step)
    if (const auto* text = step->asText()) return text->text;
  return std::nullopt;
}

// A later result overwrites an earlier one.
void AgentRun::record(const AgentEvent::Result& result) {
  reportedSuccess.set(result.success);
  summary.set(result.summary);
  costUSD.set(result.costUSD);
}

void AgentRun::append(const std::vector<std::string>& lines) {
  const AgentOutputReader reader(agent, projectRoot);
  AgentStepBatch steps;
  for (const auto& line : lines) reader.read(line, steps);
  add(steps);
}

void AgentRun::add(AgentStepBatch& batch) {
  // Comes before the return for an empty batch, which may still carry a session ID.
  if (batch.sessionID()) sessionID.set(batch.sessionID());
  auto& added = batch.steps();
  // Results are read before the steps are moved out below, while they still hold their values.
  for (const auto& step : added)
    if (const auto* result = step.asResult()) record(*result);
  if (added.empty()) return;
  // Counts dropped steps too, so it can exceed the queue's size.
  appended_ += added.size();
  events.modify([&](std::deque<AgentEvent>& steps) {
    steps.insert(steps.end(), std::make_move_iterator(added.begin()), std::make_move_iterator(added.end()));
    // Drops the oldest: with a cap of 100, 98 held and 5 added make 103, so the first 3 go.
    if (steps.size() > maxEvents) steps.erase(steps.begin(), steps.end() - static_cast<std::ptrdiff_t>(maxEvents));
  });
  added.clear();
}

}  // namespace quor
