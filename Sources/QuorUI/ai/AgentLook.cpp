#include "QuorUI/ai/AgentLook.hpp"

#include "QuorKit/TextCut.hpp"
#include "QuorCore/agents/AgentKindInfo.hpp"

namespace quor {
namespace AgentLook {

std::string_view symbol(AgentKind kind) {
  switch (kind) {
    case AgentKind::claude: return "asterisk";
    case AgentKind::codex: return "chevron.left.forwardslash.chevron.right";
    case AgentKind::gemini: return "sparkle";
    case AgentKind::antigravity: return "atom";
    case AgentKind::custom: return "terminal";
  }
  return "terminal";
}

std::string_view toolSymbol(std::string_view toolName) {
  if (toolName == "Edit" || toolName == "Write" || toolName == "MultiEdit") return "pencil";
  if (toolName == "Bash") return "terminal";
  if (toolName == "Read") return "doc.text";
  if (toolName == "Grep" || toolName == "Glob") return "magnifyingglass";
  return "wrench.and.screwdriver";
}

}  // namespace AgentLook

namespace {

constexpr std::string_view installedPrefix = "Installed · ";

}  // namespace

std::string AgentTileFacts::statusLineFor(AgentKind kind, const AgentStatus& status, bool antigravityCommandLine,
                                       const std::string& customCommand) {
  switch (kind) {
    case AgentKind::antigravity:
      if (antigravityCommandLine) return std::string(installedPrefix) + status.version.value_or("agy");
      if (status.installed) return "App only · install the agy CLI to run tasks here";
      return "Not installed";
    // A command of spaces runs nothing: it is no command. The way to the settings stays on one
    // line ("Settings → AI"), never leaving "AI" alone under it.
    case AgentKind::custom:
      return trimmingWhitespace(customCommand).empty() ? "Set its command in Settings\u00a0→\u00a0AI" : customCommand;
    default:
      if (status.installed) return std::string(installedPrefix) + status.version.value_or("");
      return "Not installed";
  }
}

AgentTileFacts AgentTileFacts::of(AgentKind kind, const AgentStatus& status, bool antigravityCommandLine,
                                  const std::string& customCommand) {
  AgentTileFacts facts;
  facts.statusLine = statusLineFor(kind, status, antigravityCommandLine, customCommand);
  facts.installed = status.installed;
  if (auto text = quor::notice(kind)) facts.notice = std::string(*text);
  // Without its command the custom agent runs nothing: its line is a pointer to the settings,
  // drawn as the other agents' "Not installed", not in the green of one ready to run.
  if (kind == AgentKind::custom) {
    facts.installed = status.installed && !trimmingWhitespace(customCommand).empty();
    return facts;
  }
  facts.offersSignIn = status.installed;
  facts.offersInstallCopy = !status.installed || (kind == AgentKind::antigravity && !antigravityCommandLine);
  return facts;
}

}  // namespace quor
