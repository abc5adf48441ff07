// quor-probe: a test tool that runs the real library code from the command line and prints
// JSON, so behaviour can be checked from outside the code. Not installed, not a feature.
#include <cstdio>
#include <map>

#include "Probe.hpp"
#include "QuorKit/FileSizeLimit.hpp"
#include "QuorKit/JSONText.hpp"
#include "QuorKit/UserDefaults.hpp"

namespace quor::probe {
namespace {

// Keeps the table of verbs and runs the one named on the command line. Registration objects in the
// verb files fill the table during static initialization; main then looks up the first argument
// and hands the rest to that verb, whose return value is the exit status. The printing helpers
// shared by the verbs return statuses too.
struct Entry {
  std::string usage;
  Verb verb;
};

std::map<std::string, Entry>& verbs() {
  // Built on the first call, so a Registration in another source file finds the table whatever
  // order the files are initialized in.
  static std::map<std::string, Entry> table;
  return table;
}

}  // namespace

Registration::Registration(std::string name, std::string usage, Verb verb) {
  // A second registration under the same name replaces the first.
  verbs()[std::move(name)] = Entry{std::move(usage), std::move(verb)};
}

// Flushes so that a reader on a pipe gets the line while the verb still runs. The constant 0 lets
// a verb end with this call.
int printJSONLine(const nlohmann::ordered_json& json) {
  std::printf("%s\n", compactJSON(json).c_str());
  std::fflush(stdout);
  return 0;
}

const char* phaseName(ServiceState::Phase phase) {
  switch (phase) {
    case ServiceState::Phase::running: return "running";
    case ServiceState::Phase::failed: return "failed";
    case ServiceState::Phase::stopped: return "stopped";
    case ServiceState::Phase::starting: return "starting";
    case ServiceState::Phase::stopping: return "stopping";
    case ServiceState::Phase::settingUp: return "settingUp";
    case ServiceState::Phase::crashed: return "crashed";
  }
  return "";
}

int usageError(const std::string& message) {
  std::fprintf(stderr, "quor-probe: %s\n", message.c_str());
  return 2;
}

}  // namespace quor::probe

int main(int argc, char** argv) {
  quor::failWritesPastFileSizeLimit();
  quor::UserDefaults::takeLaunchArguments(argc, argv);
  auto& table = quor::probe::verbs();
  // The count is tested first, so argv[1] is not looked up when there is no verb.
  if (argc < 2 || !table.contains(argv[1])) {
    std::fprintf(stderr, "usage: quor-probe VERB [ARGS...]\n");
    for (const auto& [name, entry] : table) std::fprintf(stderr, "  %s %s\n", name.c_str(), entry.usage.c_str());
    return 2;
  }
  std::vector<std::string> arguments(argv + 2, argv + argc);
  return table.at(argv[1]).verb(arguments);
}
