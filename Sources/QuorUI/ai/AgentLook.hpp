#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "QuorCore/agents/AgentCatalog.hpp"
#include "QuorCore/agents/AgentKind.hpp"

namespace quor {

// How the AI views draw agents and their tools: one symbol per agent kind, the same on the
// AI page's tiles, in the panel's agent menu and on run cards, and one per well-known tool.
namespace AgentLook {

std::string_view symbol(AgentKind kind);
// Tool names are matched exactly: "Bash" is a terminal, "bash" is any other tool.
std::string_view toolSymbol(std::string_view toolName);

}  // namespace AgentLook

// What one agent tile of the AI page says and offers, from the catalog's facts.
struct AgentTileFacts {
  std::string statusLine;
  bool installed = false;  // the status line reads as good news
  std::optional<std::string> notice;
  bool offersSignIn = false;
  bool offersInstallCopy = false;

  // `antigravityCommandLine`: whether the catalog found the `agy` program; `customCommand`:
  // the settings' custom agent command as stored.
  static AgentTileFacts of(AgentKind kind, const AgentStatus& status, bool antigravityCommandLine,
                           const std::string& customCommand);
  static std::string statusLineFor(AgentKind kind, const AgentStatus& status, bool antigravityCommandLine,
                                const std::string& customCommand);

  bool operator==(const AgentTileFacts&) const = default;
};

}  // namespace quor
