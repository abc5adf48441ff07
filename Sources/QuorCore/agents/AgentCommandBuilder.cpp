#include "QuorCore/agents/AgentCommandBuilder.hpp"

#include "QuorKit/TextCut.hpp"
#include "QuorCore/agents/AgentKindInfo.hpp"
#include "QuorCore/projects/CommandBuilder.hpp"

namespace quor {
namespace {

// "$QUOR_TASK", double quotes included, so the task stays one argument.
const std::string& taskReference() {
  static const std::string reference = "\"$" + std::string(AgentCommandBuilder::taskVariable) + "\"";
  return reference;
}

// Rows and columns follow the declared order of the two enumerations.
std::string_view flags(AgentKind kind, AgentAutonomy autonomy) {
  static constexpr std::string_view table[4][3] = {
      {"--permission-mode plan --permission-prompts none",
       "--permission-mode acceptEdits --permission-prompts none", "--dangerously-skip-permissions"},
      {"--sandbox read-only", "--full-auto", "--dangerously-bypass-approvals-and-sandbox"},
      {"gemini --prompt=", "gemini --approval-mode auto_edit --prompt=", "gemini --yolo --prompt="},
      {"--mode plan", "--mode accept-edits", "--dangerously-skip-permissions"},
  };
  return table[static_cast<int>(kind)][static_cast<int>(autonomy)];
}

std::optional<std::string> customCommand(const std::optional<std::string>& customTemplate) {
  const std::string trimmed(trimmingWhitespace(customTemplate.value_or("")));
  if (trimmed.empty()) return std::nullopt;
  if (trimmed.find("$" + std::string(AgentCommandBuilder::taskVariable)) != std::string::npos)
    return trimmed;
  return trimmed + " " + taskReference();
}

std::string agyPrefix() { return std::string(agentLocalBinPath) + " agy "; }

}  // namespace

std::optional<std::string> AgentCommandBuilder::command(
    AgentKind kind, AgentAutonomy autonomy, const std::optional<std::string>& customTemplate,
    const std::optional<std::string>& resumeSessionID) {
  if (kind == AgentKind::custom) return customCommand(customTemplate);
  const std::string flagText(flags(kind, autonomy));
  switch (kind) {
    case AgentKind::claude: {
      const std::string resume = resumeSessionID ? " --resume " + CommandBuilder::quote(*resumeSessionID) : "";
      return "claude -p --output-format stream-json --verbose " + flagText + resume + " -- " +
             taskReference();
    }
    case AgentKind::codex:
      return "codex exec --skip-git-repo-check " + flagText + " -- " + taskReference();
    case AgentKind::gemini:
      return flagText + taskReference();
    case AgentKind::antigravity:
      return agyPrefix() + flagText + " -p " + taskReference();
    case AgentKind::custom: break;
  }
  return std::nullopt;
}

std::string AgentCommandBuilder::followUpTask(std::string_view previousTask,
                                              std::string_view previousAnswer,
                                              std::string_view message) {
  std::string text = "Earlier in this project you were asked:\n\n" + std::string(previousTask);
  if (!previousAnswer.empty()) text += "\n\nYou answered:\n\n" + std::string(previousAnswer);
  return text + "\n\nFollow-up:\n\n" + std::string(message);
}

std::optional<std::string> AgentCommandBuilder::interactiveCommand(AgentKind kind, std::string_view task) {
  if (kind == AgentKind::custom) return std::nullopt;
  const bool hasTask = !trimmingWhitespace(task).empty();
  if (kind == AgentKind::antigravity)
    return hasTask ? agyPrefix() + "-i " + taskReference() : std::string(trimmingWhitespace(agyPrefix()));
  const std::string program(*binary(kind));
  return hasTask ? program + " -- " + taskReference() : program;
}

}  // namespace quor
