// agent-cmd KIND AUTONOMY [--custom TEMPLATE] [--session ID]
//   the command line a run would start, one line
// agent-stream
//   claude's stream on standard input; prints each step as a JSON line, then {"sessionID":...}
// agents
//   detection on this machine, in the login shell's environment read first; one line per kind
//   {"kind":K,"installed":B,"version":S|null}
#include <unistd.h>

#include <cstdio>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "Probe.hpp"
#include "QuorKit/ChildProcess.hpp"
#include "QuorKit/ShellEnvironment.hpp"
#include "QuorCore/agents/AgentCatalog.hpp"
#include "QuorCore/agents/AgentCommandBuilder.hpp"
#include "QuorCore/projects/Project.hpp"
#include "QuorProcess/AgentRun.hpp"
#include "QuorProcess/LineSplitter.hpp"
#include "QuorProcess/SystemDeviceShell.hpp"

namespace {

using nlohmann::ordered_json;


// The exit code tells the failures apart: 2 for arguments that cannot be read, including a kind or
// autonomy `fromRaw` does not know, and 1 when the builder gives no command line for valid
// arguments.
int agentCommand(const std::vector<std::string>& arguments) {
  const char* usage = "agent-cmd KIND AUTONOMY [--custom TEMPLATE] [--session ID]";
  if (arguments.size() < 2) return quor::probe::usageError(usage);
  const auto kind = quor::fromRaw<quor::AgentKind>(arguments[0]);
  const auto autonomy = quor::fromRaw<quor::AgentAutonomy>(arguments[1]);
  if (!kind || !autonomy) return quor::probe::usageError(usage);
  std::optional<std::string> customTemplate, session;
  // Options and values come in pairs, so the index moves by two. With `KIND AUTONOMY --custom T
  // --session`, i reaches 4 and i + 1 is 5, the size, so the lone option is refused before its
  // value is read. A repeated option keeps its last value.
  for (std::size_t i = 2; i < arguments.size(); i += 2) {
    if (i + 1 >= arguments.size()) return quor::probe::usageError(usage);
    if (arguments[i] == "--custom") customTemplate = arguments[i + 1];
    else if (arguments[i] == "--session") session = arguments[i + 1];
    else return quor::probe::usageError(usage);
  }
  // An option that was not given stays an empty optional, so the builder can tell it from one
  // given as an empty string.
  const auto line = quor::AgentCommandBuilder::command(*kind, *autonomy, customTemplate, session);
  if (!line) {
    std::fprintf(stderr, "quor-probe: no command line (blank custom template)\n");
    return 1;
  }
  std::printf("%s\n", line->c_str());
  return 0;
}

// Tries the text, then the tool, and takes whatever is left as a result. The last dereference
// depends on that: a further kind of event needs its own branch above it.
ordered_json eventJSON(const quor::AgentEvent& event) {
  if (const auto* text = event.asText()) return {{"text", text->text}};
  if (const auto* tool = event.asTool()) return {{"tool", tool->name}, {"detail", tool->detail}};
  const auto& result = *event.asResult();
  // An unknown cost is printed as null, so the key is there in every result and differs from a
  // cost of 0.
  ordered_json cost = result.costUSD ? ordered_json(*result.costUSD) : ordered_json(nullptr);
  return {{"result", {{"success", result.success}, {"summary", result.summary}, {"cost", cost}}}};
}

// Fed the way an agent run is fed: bytes as they come, cut into lines, appended per batch.
int agentStream(const std::vector<std::string>& arguments) {
  if (!arguments.empty()) return quor::probe::usageError("agent-stream (reads standard input)");
  quor::AgentRun run(quor::AgentKind::claude, quor::Project{"probe", "probe", "/", {}}, "probe",
                     quor::AgentAutonomy::plan);
  quor::LineSplitter splitter(quor::LineSplitter::agentCap);
  char buffer[8192];
  ssize_t count;
  // A chunk may end in the middle of a line; the splitter holds that part until a later feed
  // completes it. End of input (0) and a read error (negative) both end the loop, and what arrived
  // so far is still printed.
  while ((count = quor::readRetrying(STDIN_FILENO, buffer, sizeof buffer)) > 0)
    run.append(splitter.feed(std::string_view(buffer, static_cast<std::size_t>(count))));
  // Input that does not end in a newline leaves its last line in the splitter, and without this
  // step that line would be missing from the events.
  if (auto last = splitter.finish()) run.append({*last});
  // The events are read from the run once the input has ended, so nothing is printed while the
  // stream is still open.
  for (const auto& event : run.events.get()) quor::probe::printJSONLine(eventJSON(event));
  const auto& session = run.sessionID.get();
  quor::probe::printJSONLine({{"sessionID", session ? ordered_json(*session) : ordered_json(nullptr)}});
  return 0;
}

int agents(const std::vector<std::string>& arguments) {
  if (!arguments.empty()) return quor::probe::usageError("agents");
  quor::ShellEnvironment::startResolving();
  quor::ShellEnvironment::waitUntilResolved();
  quor::SystemDeviceShell shell;
  quor::AgentCatalog catalog(shell, quor::defaultAntigravityApp());
  // Blocks until the detection is complete, because the loop below reads each status just once.
  quor::blockOn(catalog.refresh());
  for (quor::AgentKind kind : quor::allCases<quor::AgentKind>()) {
    const auto status = catalog.status(kind);
    quor::probe::printJSONLine({{"kind", quor::rawValue(kind)},
               {"installed", status.installed},
               {"version", status.version ? ordered_json(*status.version) : ordered_json(nullptr)}});
  }
  return 0;
}

// The usage text here is separate from the one the verb's function prints on an error, so a change
// to the options has to be made in both.
quor::probe::Registration commandRegistration{"agent-cmd", "KIND AUTONOMY [--custom TEMPLATE] [--session ID]",
                                              agentCommand};
quor::probe::Registration streamRegistration{"agent-stream", "(claude stream on standard input)", agentStream};
quor::probe::Registration agentsRegistration{"agents", "", agents};

}  // namespace
