// port                  (lines on standard input; prints the port of each line or -)
// run [--kind K] [--port N] [--stop-after-ms N] DIR COMMAND
//   (reads the login shell's environment first, as the application does at start)
#include <chrono>
#include <cstdio>
#include <iostream>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "Probe.hpp"
#include "QuorKit/MainThread.hpp"
#include "QuorKit/ShellEnvironment.hpp"
#include "QuorKit/Task.hpp"
#include "QuorCore/projects/CommandBuilder.hpp"
#include "QuorProcess/PortParser.hpp"
#include "QuorProcess/ProcessManager.hpp"

namespace {

using nlohmann::ordered_json;

// Two verbs around running a service. This one reads lines and answers each with the port found in
// it or "-", so output line n belongs to input line n. The other, run, parses its options, starts
// one command through the process manager and prints a JSON line from the manager's change
// callback, then a summary of the log once the service is no longer active. The main thread has to
// be iterated while it waits.
int port(const std::vector<std::string>& arguments) {
  if (!arguments.empty()) return quor::probe::usageError("port (reads lines from standard input)");
  std::string line;
  while (std::getline(std::cin, line)) {
    auto found = quor::PortParser::port(line);
    std::printf("%s\n", found ? std::to_string(*found).c_str() : "-");
  }
  return 0;
}

struct RunOptions {
  quor::ServiceKind kind = quor::ServiceKind::app;
  std::optional<int> port;
  std::optional<int> stopAfterMs;
  std::string directory;
  std::string command;
};

// Accepts text just when stoi uses the whole of it: "300" gives 300, while "300ms" stops after 3
// of 5 characters and gives nullopt. Text without digits or beyond int makes stoi throw, which
// ends in nullopt too.
std::optional<int> number(const std::string& text) {
  try {
    std::size_t used = 0;
    const int value = std::stoi(text, &used);
    if (used == text.size()) return value;
  } catch (const std::exception&) {
  }
  return std::nullopt;
}

// Reads flag and value pairs, then needs exactly two arguments left. With --port 8080 web "npm
// start" the loop moves from 0 to 2 and stops at web, leaving 4 - 2 = 2. A command of several
// words must therefore come as one argument. A repeated flag keeps its last value.
std::optional<RunOptions> parseRun(const std::vector<std::string>& arguments) {
  RunOptions options;
  std::size_t at = 0;
  // The bound guarantees a value after the flag; a flag at the very end stays unread and fails the
  // count check below.
  for (; at + 1 < arguments.size() && arguments[at].starts_with("--"); at += 2) {
    const auto& flag = arguments[at];
    const auto& value = arguments[at + 1];
    if (flag == "--kind") {
      auto kind = quor::fromRaw<quor::ServiceKind>(value);
      if (!kind) return std::nullopt;
      options.kind = *kind;
    } else if (flag == "--port" && number(value)) {
      options.port = number(value);
    } else if (flag == "--stop-after-ms" && number(value)) {
      options.stopAfterMs = number(value);
    } else {
      return std::nullopt;
    }
  }
  if (arguments.size() - at != 2) return std::nullopt;
  options.directory = arguments[at];
  options.command = arguments[at + 1];
  return options;
}


int run(const std::vector<std::string>& arguments) {
  auto options = parseRun(arguments);
  if (!options) return quor::probe::usageError("run [--kind K] [--port N] [--stop-after-ms N] DIR COMMAND");
  // The environment must be resolved before the service starts. The clock is read after this wait,
  // so the printed times leave it out.
  quor::ShellEnvironment::startResolving();
  quor::ShellEnvironment::waitUntilResolved();
  const auto began = std::chrono::steady_clock::now();
  quor::ProcessManager manager(std::chrono::seconds(3));
  // The folder is quoted so that spaces in it do not split the cd argument, and "&&" keeps the
  // command from running in the wrong folder when cd fails.
  const quor::ServiceTarget target{options->kind, options->directory, std::nullopt,
                                   "cd " + quor::CommandBuilder::quote(options->directory) + " && " + options->command,
                                   options->port};
  // The text "probe" must be the same here and in start, or the lookups by id would miss the
  // service.
  const auto id = quor::ProcessManager::id(target, "probe");
  // A service without an entry in the states counts as not active, so the waits below end for it.
  auto active = [&] {
    auto state = manager.states().find(id);
    return state != manager.states().end() && state->second.isActive();
  };
  // Set before start so that the first change is reported as well. It captures locals by
  // reference, which live as long as the manager uses them here because run waits for the service
  // to end.
  manager.onChange = [&] {
    const auto& state = manager.states().at(id);
    // The verb reports where a run starts and how it ends, as it always has: not the stop's wait.
    if (state.phase() == quor::ServiceState::Phase::stopping) return;
    ordered_json line;
    line["ms"] = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - began).count();
    line["state"] = quor::probe::phaseName(state.phase());
    line["port"] = state.port() ? ordered_json(*state.port()) : ordered_json(nullptr);
    line["message"] = state.saysFailure() ? ordered_json(state.message()) : ordered_json(nullptr);
    quor::probe::printJSONLine(line);
  };

  manager.start(target, "probe");
  if (options->stopAfterMs) {
    // This wait ends when the service does or when the time is up, so active() is asked again
    // before stopping.
    quor::MainThread::iterateUntil([&] { return !active(); }, *options->stopAfterMs);
    if (active()) quor::blockOn(manager.stop(id));
  }
  // No time limit: without --stop-after-ms the verb lasts as long as the service does.
  quor::MainThread::iterateUntil([&] { return !active(); });

  ordered_json summary;
  const auto& log = manager.logs().at(id);
  summary["logCount"] = log.size();
  summary["lastLines"] = ordered_json::array();
  // The size is compared before subtracting because it is unsigned, and 3 - 5 would wrap to a huge
  // index. With 12 lines the loop starts at 7 and prints 7 to 11; with 3 it starts at 0.
  for (std::size_t i = log.size() > 5 ? log.size() - 5 : 0; i < log.size(); ++i) summary["lastLines"].push_back(log[i]);
  quor::probe::printJSONLine(summary);
  return 0;
}

quor::probe::Registration portRegistration{"port", "(lines on standard input)", port};
quor::probe::Registration runRegistration{"run", "[--kind K] [--port N] [--stop-after-ms N] DIR COMMAND", run};

}  // namespace
