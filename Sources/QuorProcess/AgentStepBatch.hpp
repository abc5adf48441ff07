#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "QuorCore/agents/AgentEvent.hpp"

namespace quor {

// The steps read from some of an agent's output lines, and the session they last reported, on
// their way from the run's reader to the run on the main thread. It says roughly how many bytes
// it holds, so the way there can bound what waits.
class AgentStepBatch {
 public:
  const std::vector<AgentEvent>& steps() const { return steps_; }
  std::vector<AgentEvent>& steps() { return steps_; }
  const std::optional<std::string>& sessionID() const { return sessionID_; }

  std::size_t bytes() const { return bytes_; }
  bool empty() const { return steps_.empty() && !sessionID_; }

  void add(AgentEvent step);
  void reportSession(std::string id) { sessionID_ = std::move(id); }
  // Takes the steps of `later` after these; its session, when it reported one, is the newer.
  void append(AgentStepBatch&& later);
  // No steps and no session; the storage stays for the next batch.
  void clear();

 private:
  std::vector<AgentEvent> steps_;
  std::optional<std::string> sessionID_;
  std::size_t bytes_ = 0;
};

}  // namespace quor
