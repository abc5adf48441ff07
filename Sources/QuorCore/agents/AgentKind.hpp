#pragma once
#include <array>
#include <string_view>
#include <utility>

#include "QuorKit/RawValue.hpp"

namespace quor {

// The command-line coding agents; the raw value is the persisted form.
enum class AgentKind { claude, codex, gemini, antigravity, custom };

// How much an agent may do on its own; the raw value is the persisted form.
enum class AgentAutonomy { plan, edit, full };

template <>
struct RawValues<AgentKind> {
  static constexpr std::array<std::pair<AgentKind, std::string_view>, 5> table{{
      {AgentKind::claude, "claude"},
      {AgentKind::codex, "codex"},
      {AgentKind::gemini, "gemini"},
      {AgentKind::antigravity, "antigravity"},
      {AgentKind::custom, "custom"},
  }};
};

template <>
struct RawValues<AgentAutonomy> {
  static constexpr std::array<std::pair<AgentAutonomy, std::string_view>, 3> table{{
      {AgentAutonomy::plan, "plan"},
      {AgentAutonomy::edit, "edit"},
      {AgentAutonomy::full, "full"},
  }};
};

}  // namespace quor
