#pragma once
#include <filesystem>
#include <string_view>

#include "QuorCore/agents/AgentKind.hpp"
#include "QuorProcess/AgentStepBatch.hpp"

namespace quor {

// Reads an agent's output lines into the steps of its run: claude's lines as its stream, every
// other agent's lines that show something as text steps without their terminal escape sequences;
// each step's texts bounded to `AgentRun::maxStepTextBytes`. It keeps nothing between lines, so
// a run's reader thread reads its lines with it and the main thread only adds the steps: a
// stream of a hundred megabytes is parsed beside the window, never in its way.
class AgentOutputReader {
 public:
  AgentOutputReader(AgentKind agent, std::filesystem::path projectRoot)
      : agent_(agent), projectRoot_(std::move(projectRoot)) {}

  // Adds what `line` says to `steps`.
  void read(std::string_view line, AgentStepBatch& steps) const;

 private:
  AgentKind agent_;
  std::filesystem::path projectRoot_;
};

}  // namespace quor
