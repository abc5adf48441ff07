#pragma once
#include <chrono>
#include <deque>
#include <filesystem>
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

#include "QuorKit/Observable.hpp"
#include "QuorCore/agents/AgentEvent.hpp"
#include "QuorCore/agents/AgentKind.hpp"
#include "QuorCore/projects/Project.hpp"
#include "QuorProcess/AgentStepBatch.hpp"

namespace quor {

// One run of an agent on one task in one project: what was asked, the steps the agent
// reported and how it ended. The runner creates it running, feeds it the steps its reader read
// from the output and records its end; run cards observe it. Main thread only; nothing of it is
// saved.
class AgentRun {
 public:
  // Monotonic: a run's length is read from its start and end, and a clock set back while it
  // runs must not make it negative.
  using Clock = std::chrono::steady_clock;

  // Running, or one of the three ends; a failure carries its message.
  struct Status {
    enum class Kind { running, succeeded, stopped, failed };
    Kind kind = Kind::running;
    std::string failureMessage;
    // A failed run's exit code, when its program reported one.
    std::optional<int> exitCode;

    static Status running() { return {}; }
    static Status succeeded() { return {Kind::succeeded, {}, std::nullopt}; }
    static Status stopped() { return {Kind::stopped, {}, std::nullopt}; }
    static Status failed(std::string message, std::optional<int> exitCode = std::nullopt) {
      return {Kind::failed, std::move(message), exitCode};
    }
    bool operator==(const Status&) const = default;
  };

  // At most this many steps are kept; older ones are dropped once per batch of lines.
  static constexpr std::size_t maxEvents = 3000;
  // A step's text (what the agent said, a tool's name or detail, the result's summary) keeps
  // at most this many bytes, then says it was cut: the steps' memory is bounded in bytes too.
  static constexpr std::size_t maxStepTextBytes = 64 * 1024;

  AgentRun(AgentKind agent, const Project& project, std::string task, AgentAutonomy autonomy,
           std::optional<std::string> linkedTaskID = std::nullopt,
           std::optional<std::string> parentID = std::nullopt,
           std::optional<std::string> sessionID = std::nullopt);
  AgentRun(const AgentRun&) = delete;
  AgentRun& operator=(const AgentRun&) = delete;

  const std::string id;  // a new UUID
  const AgentKind agent;
  const std::string projectID;
  const std::string projectName;
  const std::filesystem::path projectRoot;
  const std::string task;
  const AgentAutonomy autonomy;
  const std::optional<std::string> linkedTaskID;  // the task the run works on
  const std::optional<std::string> parentID;      // the run this one replies to
  Observable<std::optional<std::string>> sessionID;  // the last one the stream reported
  const Clock::time_point startedAt;
  Observable<Status> status{Status::running()};
  Observable<std::deque<AgentEvent>> events;
  Observable<std::optional<Clock::time_point>> endedAt;
  Observable<std::optional<std::string>> summary;
  Observable<std::optional<double>> costUSD;
  Observable<pid_t> pid{0};
  std::string processMark;  // what the agent starts carries it (`ProcessMark`)
  Observable<bool> stopRequested{false};
  Observable<std::optional<bool>> reportedSuccess;  // the success flag of the last result step

  bool isRunning() const { return status.get().kind == Status::Kind::running; }

  // Every step ever appended, the dropped oldest ones included: the step at `events[i]` is the
  // `appendedEvents() - events.size() + i`-th of the run, so a view can follow the steps by
  // position while the oldest are dropped.
  std::size_t appendedEvents() const { return appended_; }

  // What the agent answered: the summary when it is not empty, else the last text step.
  std::optional<std::string> answer() const;

  // Adds a batch of output lines, read as `AgentOutputReader` reads them. Works in any status.
  void append(const std::vector<std::string>& lines);
  // Adds steps read off the main thread, and the session they reported; takes the steps out of
  // the batch. Works in any status.
  void add(AgentStepBatch& steps);

 private:
  void record(const AgentEvent::Result& result);

  std::size_t appended_ = 0;
};

}  // namespace quor
