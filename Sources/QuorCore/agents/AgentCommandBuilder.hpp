#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "QuorCore/agents/AgentKind.hpp"

namespace quor {

// Builds the shell lines that drive the agents. A task never appears inside a line: the runner
// (or the terminal that runs an agent interactively) puts it into the environment variable
// `taskVariable` and the line refers to it as "$QUOR_TASK", so no quote, `$()`, backtick or
// control character in a task can run anything. Every other outside text that goes into a
// line (a session id) is quoted with the command builder's rule. Lines are meant for the login
// shell (`LoginShell`).
struct AgentCommandBuilder {
  static constexpr std::string_view taskVariable = "QUOR_TASK";

  // The most bytes a task may hold. Linux starts no program with an environment string
  // ("QUOR_TASK=<task>") longer than 32 pages, 128 KiB here ("Argument list too long"), so a
  // longer task is refused before anything starts.
  static std::size_t maxTaskBytes();
  // What a longer task is told: "The task is too long for an agent: keep it under 128 KB."
  static std::string taskTooLongText();

  // Whether `id` has the form agents give their sessions (a UUID, "sess-42"): letters, digits and
  // hyphens, not beginning with a hyphen. Quoting keeps any id from the shell but not from the
  // agent's own option parser ("--dangerously-skip-permissions"), so only such an id is resumed.
  static bool isSessionID(std::string_view id);

  // The line that runs one task without a terminal; none only for the custom kind whose
  // template is blank. A custom template that expands the task variable itself ("$QUOR_TASK",
  // "${QUOR_TASK}", "${QUOR_TASK:-…}") runs as it stands; any other gets the task after it.
  // `resumeSessionID` matters for claude only, and only when it is a session id (`isSessionID`);
  // `customTemplate` for custom only. `program` is where detection found the kind's program; without it the line names
  // the program and the shell looks it up.
  static std::optional<std::string> command(AgentKind kind, AgentAutonomy autonomy,
                                            const std::optional<std::string>& customTemplate,
                                            const std::optional<std::string>& resumeSessionID,
                                            const std::optional<std::string>& program = std::nullopt);

  // The task of a reply: the earlier task, the earlier answer (when there is one) and the
  // message, joined by blank lines.
  static std::string followUpTask(std::string_view previousTask, std::string_view previousAnswer,
                                  std::string_view message);

  // The line typed into a terminal for an interactive run (the caller adds the line feed and
  // gives the terminal's shell the task as `taskVariable`); none for the custom kind. A task
  // of blanks only starts the agent without one.
  static std::optional<std::string> interactiveCommand(AgentKind kind, std::string_view task,
                                                       const std::optional<std::string>& program = std::nullopt);

  // The kind's sign-in line, run by `program` when detection found it; none for custom.
  static std::optional<std::string> signInCommand(AgentKind kind, const std::optional<std::string>& program);
};

}  // namespace quor
