#pragma once
#include <optional>
#include <string>

namespace quor {

// A task on its way to an AI composer: the project it is meant for, the text to put into the
// composer and the task it comes from. The composer that takes it over clears it.
struct AgentDraft {
  std::string projectID;
  std::string text;
  std::optional<std::string> taskID;  // the task's UUID

  bool operator==(const AgentDraft&) const = default;
};

}  // namespace quor
