#pragma once
#include <optional>
#include <string_view>

#include "QuorCore/agents/AgentKind.hpp"

namespace quor {

// What the interface and the command lines know about each agent kind and autonomy level.
// Everything here is a pure function of the case; the raw values (also a kind's identity in
// lists and views) live in AgentKind.hpp.

// The shell assignment that puts $HOME/.local/bin in front of the search path; the detection
// probe exports it and the `agy` command lines put it in front of the program.
inline constexpr std::string_view agentLocalBinPath = R"(PATH="$HOME/.local/bin:$PATH")";

// "Claude Code", "Codex", "Gemini CLI", "Antigravity", "Custom agent".
std::string_view displayName(AgentKind kind);

// The command-line program; none for the custom kind, whose program is the user's command.
std::optional<std::string_view> binary(AgentKind kind);

// The text typed into a terminal to sign the agent in; none for the custom kind.
std::optional<std::string_view> signInCommand(AgentKind kind);

// The install command (or hint) shown beside a kind that is not installed; never run.
std::string_view installHint(AgentKind kind);

// A note shown with the kind; only gemini has one.
std::optional<std::string_view> notice(AgentKind kind);

// "Plan only", "Edit files", "Full auto": the level's label in pickers.
std::string_view title(AgentAutonomy autonomy);

// The sentence shown under the picker.
std::string_view explanation(AgentAutonomy autonomy);

}  // namespace quor
