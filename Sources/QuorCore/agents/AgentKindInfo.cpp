/*
 * Holds one fixed record of texts for each agent kind, and a label and a sentence for each
 * autonomy level. The accessors for a kind go through facts() and hand back one field of its
 * record, while title and explanation switch on the level themselves. The views handed out point
 * at string literals, so they stay valid for the whole run.
 */
#include "QuorCore/agents/AgentKindInfo.hpp"

namespace quor {
namespace {

struct KindFacts {
  std::string_view displayName;
  std::optional<std::string_view> binary;
  std::optional<std::string_view> signInCommand;
  std::string_view installHint;
  std::optional<std::string_view> notice;
};

// The records are built on the first call and never change, so the reference outlives the call and
// the accessors can copy views out of it.
const KindFacts& facts(AgentKind kind) {
  static const KindFacts claude{"Claude Code", "claude", "claude",
                                "npm install -g @anthropic-ai/claude-code", std::nullopt};
  static const KindFacts codex{"Codex", "codex", "codex login", "npm install -g @openai/codex",
                               std::nullopt};
  static const KindFacts gemini{
      "Gemini CLI", "gemini", "gemini", "npm install -g @google/gemini-cli",
      "Replaced by Antigravity CLI for Google AI Pro, Ultra and free users since 18 June 2026. "
      "Still works with a paid Gemini API key."};
  static const KindFacts antigravity{"Antigravity", "agy", "agy",
                                     "curl -fsSL https://antigravity.google/cli/install.sh | bash",
                                     std::nullopt};
  static const KindFacts custom{"Custom agent", std::nullopt, std::nullopt,
                                "Any command-line agent; set its command in Settings → AI",
                                std::nullopt};
  // There is no default label, so a compiler that warns about unhandled enumerators points here
  // when a kind is added. Custom leaves the switch and takes the return below, which gives every
  // path a result.
  switch (kind) {
    case AgentKind::claude: return claude;
    case AgentKind::codex: return codex;
    case AgentKind::gemini: return gemini;
    case AgentKind::antigravity: return antigravity;
    case AgentKind::custom: break;
  }
  return custom;
}

}  // namespace

std::string_view displayName(AgentKind kind) { return facts(kind).displayName; }
std::optional<std::string_view> binary(AgentKind kind) { return facts(kind).binary; }
std::optional<std::string_view> signInCommand(AgentKind kind) { return facts(kind).signInCommand; }
std::string_view installHint(AgentKind kind) { return facts(kind).installHint; }
std::optional<std::string_view> notice(AgentKind kind) { return facts(kind).notice; }

// Full is answered by the return after the switch, as in explanation below.
std::string_view title(AgentAutonomy autonomy) {
  switch (autonomy) {
    case AgentAutonomy::plan: return "Plan only";
    case AgentAutonomy::edit: return "Edit files";
    case AgentAutonomy::full: break;
  }
  return "Full auto";
}

std::string_view explanation(AgentAutonomy autonomy) {
  switch (autonomy) {
    case AgentAutonomy::plan: return "Reads the project and proposes a plan. Changes nothing.";
    case AgentAutonomy::edit:
      return "Edits files in the project. Commands that need approval are refused.";
    case AgentAutonomy::full: break;
  }
  return "Edits files and runs any command without asking. Use with care.";
}

}  // namespace quor
