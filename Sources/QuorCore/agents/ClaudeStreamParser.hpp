#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "QuorCore/agents/AgentEvent.hpp"

namespace quor {

// Reads claude's stream output (`-p --output-format stream-json`), one JSON object per line,
// into steps and the conversation's session id. Pure: nothing is kept between lines, and
// nothing fails; a line that is not a typed JSON object becomes a text step so stray output
// stays visible.
struct ClaudeStreamParser {
  // Everything one line says, read with a single JSON parse.
  struct Line {
    std::vector<AgentEvent> events;
    std::optional<std::string> sessionID;
  };

  // `project` is the folder the agent works in: a tool's file there is named by its file name,
  // one elsewhere by its whole path.
  static Line read(std::string_view line, const std::filesystem::path& project = {});
  static std::vector<AgentEvent> events(std::string_view line, const std::filesystem::path& project = {}) {
    return read(line, project).events;
  }
  static std::optional<std::string> sessionID(std::string_view line) { return read(line).sessionID; }
};

}  // namespace quor
