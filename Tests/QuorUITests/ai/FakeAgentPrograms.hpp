#pragma once
// Fake agent programs for the AI views' tests, first on the login shell's search path: a
// `claude` that replays recorded stream-json sessions chosen by a word in its task, and a
// `codex` that prints plain lines. Both write the arguments and task they were given to a log,
// so a test sees what the application asked of them.
#include <filesystem>
#include <string>

#include "QuorProcessTests/FakeAgents.hpp"
#include "Support/TestEnvironment.hpp"

namespace quor::test {

// A finished run: steps, tools, and a result with a cost.
inline constexpr const char* successSession =
    R"({"type":"system","subtype":"init","session_id":"sess-42","tools":["Read","Edit","Bash"]}
{"type":"assistant","message":{"content":[{"type":"text","text":"I'll look at the settings page first."}]},"session_id":"sess-42"}
{"type":"assistant","message":{"content":[{"type":"tool_use","name":"Read","input":{"file_path":"/work/shop/src/settings/Page.tsx"}}]},"session_id":"sess-42"}
{"type":"user","message":{"content":[{"type":"tool_result","content":"export function Page() {}"}]},"session_id":"sess-42"}
{"type":"assistant","message":{"content":[{"type":"text","text":"Adding the toggle next to the theme picker."},{"type":"tool_use","name":"Edit","input":{"file_path":"/work/shop/src/settings/Page.tsx","old_string":"a","new_string":"b"}}]},"session_id":"sess-42"}
{"type":"assistant","message":{"content":[{"type":"tool_use","name":"Bash","input":{"command":"npm test -- settings","description":"Run the settings tests"}}]},"session_id":"sess-42"}
{"type":"assistant","message":{"content":[{"type":"text","text":"The toggle is in place and its test passes."}]},"session_id":"sess-42"}
{"type":"result","subtype":"success","is_error":false,"result":"Added a dark mode toggle to the settings page, with a test.","total_cost_usd":0.04219,"session_id":"sess-42"}
)";

// The agent reports a failure and still exits 0.
inline constexpr const char* errorSession =
    R"({"type":"system","subtype":"init","session_id":"sess-err"}
{"type":"assistant","message":{"content":[{"type":"text","text":"Running the migration."}]},"session_id":"sess-err"}
{"type":"result","subtype":"error_during_execution","is_error":true,"result":"The migration failed: table users is locked.","session_id":"sess-err"}
)";

// A run that keeps working until it is stopped; its helper process shares its group.
inline constexpr const char* workingSession =
    R"({"type":"system","subtype":"init","session_id":"sess-long"}
{"type":"assistant","message":{"content":[{"type":"text","text":"Watching the build."}]},"session_id":"sess-long"}
)";

// A stream whose session id would read as an option to claude if passed back.
inline constexpr const char* optionSession =
    R"({"type":"system","subtype":"init","session_id":"--dangerously-skip-permissions"}
{"type":"result","subtype":"success","is_error":false,"result":"Planned it.","session_id":"--dangerously-skip-permissions"}
)";

class FakeAgentPrograms {
 public:
  // The bytes of the text step in the session chosen by "huge".
  static constexpr std::size_t hugeTextBytes = 5 * 1024 * 1024;

  FakeAgentPrograms() {
    sessions_.write("success.jsonl", successSession);
    sessions_.write("error.jsonl", errorSession);
    sessions_.write("working.jsonl", workingSession);
    sessions_.write("option.jsonl", optionSession);
    const std::string dir = sessions_.path().string();
    agents_.add("claude", R"sh(
[ "$1" = --version ] && { echo "2.1.0 (Claude Code)"; exit 0; }
printf 'claude %s\n' "$*" >> ')sh" + dir + R"sh(/calls.log'
resume=''
# Recorded in a project at /work/shop: its files are replayed as the files of the project it runs in.
project="$PWD"
while [ $# -gt 0 ]; do
  case "$1" in
    --resume) resume="$2"; shift ;;
    --) shift; break ;;
  esac
  shift
done
cd ')sh" + dir + R"sh('
case "$1" in
  *forever*)
    cat working.jsonl
    sleep 300 &
    echo $! > helper.pid
    wait ;;
  *fail*) cat error.jsonl ;;
  *option*) cat option.jsonl ;;
  *huge*)
    printf '{"type":"assistant","message":{"content":[{"type":"text","text":"'
    head -c )sh" + std::to_string(hugeTextBytes) + R"sh( /dev/zero | tr '\0' x
    printf '"}]}}\n'
    sed -n '$p' success.jsonl ;;
  *)
    if [ -n "$resume" ]; then
      printf '{"type":"result","subtype":"success","result":"Resumed %s: %s","session_id":"%s"}\n' "$resume" "$1" "$resume"
    else
      sed "s|/work/shop|$project|g" success.jsonl
    fi ;;
esac
)sh");
    agents_.add("codex", R"sh(
[ "$1" = --version ] && { echo "codex-cli 0.9.0"; exit 0; }
printf '%s\n---\n' "$QUOR_TASK" >> ')sh" + dir + R"sh(/codex-tasks.log'
echo "Reading the project"
printf '\033[32mtests passed\033[0m\n'
echo "Fixed the build"
)sh");
  }

  // What claude was called with, one line per call; the tasks codex was given.
  std::string claudeCalls() const { return readFile(sessions_ / "calls.log"); }
  std::string codexTasks() const { return readFile(sessions_ / "codex-tasks.log"); }
  // The helper process of the run that works until stopped, once it has started.
  pid_t helperPid() const {
    const std::string text = readFile(sessions_ / "helper.pid");
    return text.empty() ? 0 : static_cast<pid_t>(std::stol(text));
  }

 private:
  FakeAgents agents_;
  TempDir sessions_;
};

}  // namespace quor::test
