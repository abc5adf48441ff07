#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "QuorCore/agents/AgentEvent.hpp"

namespace quor {

// Reads claude's stream output (`-p --output-format stream-json`), one JSON object per line,
// into steps and the conversation's session id (only an id of the form agents give,
// `AgentCommandBuilder::isSessionID`). Pure: nothing is kept between lines, and
// nothing fails. A line that is not JSON (stray output) becomes a text step of itself, so it
// stays visible; a line of the stream that cannot be read (cut short, garbled) a text step that
// says so ("Claude Code printed a line that could not be read."), never its raw JSON; an object
// of a type not read here, typed or not, gives no steps.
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
