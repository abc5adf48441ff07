/*
 * Builds the shell lines that start an agent on a task, open it interactively or sign it in. The
 * task's text never enters a line: the line only refers to an environment variable in double
 * quotes, so the shell does not interpret the text, and its length is bound by the kernel's limit
 * on one environment string. A detected program path is quoted into the line, while a custom
 * agent's line comes from the user's template.
 */
#include "QuorCore/agents/AgentCommandBuilder.hpp"

#include <unistd.h>

#include <algorithm>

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
  // There is no row for custom, so command must deal with that kind before it calls this. The
  // third row ends in "--prompt=" because the task reference is attached to it without a space.
  static constexpr std::string_view table[4][3] = {
      {"--permission-mode plan --permission-prompts none",
       "--permission-mode acceptEdits --permission-prompts none", "--dangerously-skip-permissions"},
      {"--sandbox read-only", "--full-auto", "--dangerously-bypass-approvals-and-sandbox"},
      {"--prompt=", "--approval-mode auto_edit --prompt=", "--yolo --prompt="},
      {"--mode plan", "--mode accept-edits", "--dangerously-skip-permissions"},
  };
  return table[static_cast<int>(kind)][static_cast<int>(autonomy)];
}

bool continuesName(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

// Whether a shell line expands the task variable itself: "$QUOR_TASK", or "${QUOR_TASK}" and its
// forms with a default or a change ("${QUOR_TASK:-fix it}"), the name whole in each, so
// "$QUOR_TASK_EXTRA" names another variable.
bool namesTask(std::string_view line) {
  const std::string_view name = AgentCommandBuilder::taskVariable;
  // Each occurrence is tried in turn, so a longer name such as "$QUOR_TASK_EXTRA" early in the
  // line does not hide a real reference after it.
  for (auto at = line.find(name); at != std::string_view::npos; at = line.find(name, at + 1)) {
    const std::size_t end = at + name.size();
    if (end < line.size() && continuesName(line[end])) continue;
    const bool plain = at >= 1 && line[at - 1] == '$';
    // Something must follow the name, so a line that breaks off after "${QUOR_TASK" does not
    // count.
    const bool braced = at >= 2 && line.substr(at - 2, 2) == "${" && end < line.size();
    if (plain || braced) return true;
  }
  return false;
}

// A blank template gives no command. "mytool --fast" becomes mytool --fast "$QUOR_TASK", while a
// template that already names the variable stays as it is, so the task is not passed twice.
std::optional<std::string> customCommand(const std::optional<std::string>& customTemplate) {
  const std::string trimmed(trimmingWhitespace(customTemplate.value_or("")));
  if (trimmed.empty()) return std::nullopt;
  if (namesTask(trimmed)) return trimmed;
  return trimmed + " " + taskReference();
}

// The program's word in a line: the detected path, quoted, else its name, which `agy` lines
// look up with $HOME/.local/bin in front, as detection does.
std::string programWord(AgentKind kind, const std::optional<std::string>& program) {
  if (program) return CommandBuilder::quote(*program);
  const std::string name(binary(kind).value_or(""));
  // The search path is set in front of the name as an assignment, so it holds for this one command
  // only.
  return kind == AgentKind::antigravity ? std::string(agentLocalBinPath) + " " + name : name;
}

// The kernel's MAX_ARG_STRLEN: one environment string, its name, "=" and closing NUL counted.
std::size_t longestEnvironmentString() { return 32 * static_cast<std::size_t>(sysconf(_SC_PAGESIZE)); }

}  // namespace

// A leading dash is refused because the program could take such an ID for an option.
bool AgentCommandBuilder::isSessionID(std::string_view id) {
  const auto allowed = [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-';
  };
  return !id.empty() && id.front() != '-' && std::ranges::all_of(id, allowed);
}

// The 2 stands for "=" and the closing NUL. With 4,096-byte pages the limit is 131,072 bytes, and
// the nine letters of QUOR_TASK leave 131,061 for the task.
std::size_t AgentCommandBuilder::maxTaskBytes() { return longestEnvironmentString() - taskVariable.size() - 2; }

std::string AgentCommandBuilder::taskTooLongText() {
  // With 4,096-byte pages this says 128 KB; the variable's name is not taken off here.
  return "The task is too long for an agent: keep it under " + std::to_string(longestEnvironmentString() / 1024) +
         " KB.";
}

std::optional<std::string> AgentCommandBuilder::command(
    AgentKind kind, AgentAutonomy autonomy, const std::optional<std::string>& customTemplate,
    const std::optional<std::string>& resumeSessionID, const std::optional<std::string>& program) {
  // Only this kind uses the template, and it must leave before flags, whose table does not cover
  // it.
  if (kind == AgentKind::custom) return customCommand(customTemplate);
  const std::string flagText(flags(kind, autonomy));
  const std::string word = programWord(kind, program);
  switch (kind) {
    case AgentKind::claude: {
      // An ID that fails the check is dropped without an error, and the line starts a new session.
      // Only this kind reads the ID.
      const bool resumes = resumeSessionID && isSessionID(*resumeSessionID);
      const std::string resume = resumes ? " --resume " + CommandBuilder::quote(*resumeSessionID) : "";
      // The "--" ends the options, so a task that begins with a dash is still read as the task.
      return word + " -p --output-format stream-json --verbose " + flagText + resume + " -- " + taskReference();
    }
    case AgentKind::codex:
      return word + " exec --skip-git-repo-check " + flagText + " -- " + taskReference();
    case AgentKind::gemini:
      // No space before the reference: the flags end in "--prompt=", which gives
      // --prompt="$QUOR_TASK" as one argument.
      return word + " " + flagText + taskReference();
    case AgentKind::antigravity:
      return word + " " + flagText + " -p " + taskReference();
    case AgentKind::custom: break;
  }
  return std::nullopt;
}

std::string AgentCommandBuilder::followUpTask(std::string_view previousTask,
                                              std::string_view previousAnswer,
                                              std::string_view message) {
  // The earlier exchange is written into the new task as plain text, so the agent needs no stored
  // session. An empty answer leaves out its whole section.
  std::string text = "Earlier in this project you were asked:\n\n" + std::string(previousTask);
  if (!previousAnswer.empty()) text += "\n\nYou answered:\n\n" + std::string(previousAnswer);
  return text + "\n\nFollow-up:\n\n" + std::string(message);
}

std::optional<std::string> AgentCommandBuilder::interactiveCommand(AgentKind kind, std::string_view task,
                                                                  const std::optional<std::string>& program) {
  // A custom template has no interactive form here.
  if (kind == AgentKind::custom) return std::nullopt;
  const std::string word = programWord(kind, program);
  // With a blank task the program opens by itself, with no reference to the variable.
  if (trimmingWhitespace(task).empty()) return word;
  const auto separator = kind == AgentKind::antigravity ? " -i " : " -- ";
  return word + separator + taskReference();
}

std::optional<std::string> AgentCommandBuilder::signInCommand(AgentKind kind,
                                                              const std::optional<std::string>& program) {
  // The qualifier picks the free function; the bare name would find this member instead.
  const auto line = quor::signInCommand(kind);
  // A kind with no sign-in line gets none even when its program was found. Without a found path
  // the line is returned unchanged; with one, the path replaces the leading name.
  if (!line || !program) return line ? std::optional<std::string>(*line) : std::nullopt;
  // Every sign-in line begins with the program's name.
  return CommandBuilder::quote(*program) + std::string(line->substr(binary(kind)->size()));
}

}  // namespace quor
