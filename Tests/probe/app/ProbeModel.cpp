// model --scan-root DIR [--pin ID]... [--link URL]... [--run ID ACTION] [--confirm-install]
//       [--stop ID] [--task-add ID TITLE] [--wait-ms N]
// The real application model over the support folder of the environment: links arrive before
// the first scan (as at a launch), then the scan, then the other steps in order; after the wait
// it prints the model's state, the snapshot file and the notifications it asked to post
// (recorded, not shown; notifications are switched on for the run).
#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "Probe.hpp"
#include "QuorKit/Async.hpp"
#include "QuorKit/JSONText.hpp"
#include "QuorCore/widgets/SharedContainer.hpp"
#include "ProbeModelSupport.hpp"
#include "QuorUI/app/AppModel.hpp"

namespace {

using nlohmann::ordered_json;
using quor::AppModel;
using quor::probe::RecordingNotifier;

// One action to perform after the scan. `name` is the option with its dashes, and `values` has
// exactly as many entries as `arity` gives for it; `perform` indexes `values` on the strength of
// that.
struct Step {
  std::string name;
  std::vector<std::string> values;
};

// Sorted by when each part is used: the scan root and pins when the model is made, the links
// before the scan, the steps after it. Links and steps keep the order of the command line within
// their own list, but their order relative to each other is lost.
struct ModelOptions {
  std::string scanRoot;
  std::vector<std::string> pins;
  std::vector<std::string> links;
  std::vector<Step> steps;
  int waitMs = 3000;
};

// How many values each option takes.
int arity(const std::string& option) {
  if (option == "--confirm-install") return 0;
  if (option == "--run" || option == "--task-add") return 2;
  if (option == "--scan-root" || option == "--pin" || option == "--link" || option == "--stop" || option == "--wait-ms")
    return 1;
  // Marks an unknown option; 0 cannot serve, as it is the valid count for `--confirm-install`.
  return -1;
}

// Reads options of different lengths, so the loop has no fixed step and moves on by one plus the
// number of values taken.
std::optional<ModelOptions> parseModelOptions(const std::vector<std::string>& arguments) {
  ModelOptions options;
  for (std::size_t index = 0; index < arguments.size();) {
    const auto& option = arguments[index];
    int count = arity(option);
    // `index + count` is the position of the option's last value and must lie inside the list.
    // `--run ID` as the last two of four arguments has index 2 and count 2; 4 is not below 4, so
    // it is refused. The negative count is tested first because adding it to an unsigned index
    // would wrap.
    if (count < 0 || index + count >= arguments.size()) return std::nullopt;
    std::vector<std::string> values(arguments.begin() + index + 1, arguments.begin() + index + 1 + count);
    index += count + 1;
    // Options that only configure the run are stored in their own fields; what falls through to
    // the end becomes a step, so a repeated `--run` or `--stop` is carried out each time.
    if (option == "--scan-root") options.scanRoot = values[0];
    else if (option == "--pin") options.pins.push_back(values[0]);
    else if (option == "--link") options.links.push_back(values[0]);
    else if (option == "--wait-ms") options.waitMs = std::stoi(values[0]);
    else options.steps.push_back({option, values});
  }
  if (options.scanRoot.empty()) return std::nullopt;
  return options;
}

// Looks the project up when the step is carried out, not when it is parsed, so it sees the
// projects the scan found. Both parameters are references and must outlive the task; `drive`
// ensures this by awaiting each step before moving to the next.
quor::Task<void> perform(AppModel& model, const Step& step) {
  if (step.name == "--confirm-install") {
    model.confirmInstall().detach();  // as the sheet's button: the install goes on in its own task
    co_return;
  }
  auto project = model.project(step.values[0]);
  // An unknown id skips just this step: the following steps still run, and the exit code does not
  // show it, only the line on standard error.
  if (!project) {
    std::fprintf(stderr, "quor-probe: no project %s\n", step.values[0].c_str());
    co_return;
  }
  if (step.name == "--run") {
    auto action = quor::fromRaw<quor::RunAction>(step.values[1]);
    // An action name that `fromRaw` does not know is passed on as an empty set of kinds rather
    // than stopped here, so the model decides what happens with it.
    auto running = model.run(*project, action ? quor::kinds(*action) : std::set<quor::ServiceKind>{}, std::nullopt);
    co_await running;
  } else if (step.name == "--stop") {
    auto stopping = model.stop(*project);
    co_await stopping;
  } else if (step.name == "--task-add") {
    // The values are in the order of the command line, the project's id first and the title
    // second. This is a plain call with nothing to await.
    model.addTask(step.values[1], "", *project);
  }
}

// Runs the whole scenario as one task, each part awaited before the next begins, so that a step
// never overlaps the scan. The references must stay valid until it ends, which holds because
// `model` blocks on it while it owns both objects.
quor::Task<void> drive(AppModel& model, const ModelOptions& options) {
  for (const auto& link : options.links) {
    auto handling = model.handle(link);
    co_await handling;
  }
  auto scanning = model.refresh();
  co_await scanning;
  for (const auto& step : options.steps) {
    auto performing = perform(model, step);
    co_await performing;
  }
  // Gives work that nobody awaits, such as the detached install, time to move on before the report
  // is read. A shorter `--wait-ms` can therefore show an earlier state of the same run.
  auto waiting = quor::sleepFor(std::chrono::milliseconds(options.waitMs));
  co_await waiting;
}

// These names are part of the JSON that readers match on. The empty string after the switch is
// reached only by a value outside the enumeration.
const char* stepStatusName(quor::SetupStep::Status status) {
  switch (status) {
    case quor::SetupStep::Status::pending: return "pending";
    case quor::SetupStep::Status::running: return "running";
    case quor::SetupStep::Status::done: return "done";
    case quor::SetupStep::Status::failed: return "failed";
  }
  return "";
}

const char* setupPhaseName(quor::SetupSession::Phase::Kind kind) {
  switch (kind) {
    case quor::SetupSession::Phase::Kind::confirm: return "confirm";
    case quor::SetupSession::Phase::Kind::running: return "running";
    case quor::SetupSession::Phase::Kind::failed: return "failed";
  }
  return "";
}

// Keeps a missing value visible as null instead of dropping its key. T has to be a type the JSON
// library can convert.
template <class T>
ordered_json valueOrNull(const std::optional<T>& value) {
  return value ? ordered_json(*value) : ordered_json(nullptr);
}

// A service is identified by project, kind and directory together, so one project can appear in
// several entries.
ordered_json statesJSON(AppModel& model) {
  auto states = ordered_json::array();
  for (const auto& [id, state] : model.processes().states())
    states.push_back({{"projectID", id.projectID},
                      {"kind", quor::rawValue(id.kind)},
                      {"directory", id.directory},
                      {"state", quor::probe::phaseName(state.phase())},
                      {"port", valueOrNull(state.port())}});
  return states;
}

ordered_json snapshotJSON(AppModel& model) {
  // A snapshot that was not written, or cannot be opened, is reported as null and does not fail
  // the run.
  std::ifstream file(model.snapshotDirectory() / quor::SharedContainer::fileName);
  if (!file) return nullptr;
  std::stringstream bytes;
  bytes << file.rdbuf();
  // The third argument turns parse exceptions off, so malformed text comes back as a discarded
  // value, reported as null below. An empty file takes the same path: its text is "", which is not
  // valid JSON.
  auto json = ordered_json::parse(bytes.str(), nullptr, false);
  return json.is_discarded() ? ordered_json(nullptr) : json;
}

ordered_json setupJSON(AppModel& model) {
  const auto& setup = model.setup.get();
  // No setup session gives null, unlike a session without steps, which gives an object with an
  // empty array.
  if (!setup) return nullptr;
  auto steps = ordered_json::array();
  for (const auto& step : setup->steps)
    steps.push_back(
        {{"title", step.title}, {"state", stepStatusName(step.status)}, {"lastLine", valueOrNull(model.lastLogLine(step.id))}});
  return {{"phase", setupPhaseName(setup->phase.kind)}, {"steps", steps}};
}

// Takes the notifier as well as the model because the posted requests are recorded there. It only
// reads, so it has to be called after `drive` has finished and before the services are stopped.
ordered_json modelReport(AppModel& model, const RecordingNotifier& notifier) {
  auto ids = ordered_json::array();
  for (const auto& project : model.projects.get()) ids.push_back(project.id);
  auto notifications = ordered_json::array();
  for (const auto& request : notifier.posted) notifications.push_back({{"title", request.title}, {"body", request.body}});
  const auto& lastRun = model.currentSettings().lastRun;
  const auto& pending = model.pendingInstall.get();
  const auto& message = model.statusMessage.get();
  // Each key is present in every report, with null for what the model does not have, so a reader
  // need not test for missing keys.
  return {{"projects", ids},
          {"states", statesJSON(model)},
          {"snapshot", snapshotJSON(model)},
          {"lastRun", lastRun ? ordered_json{{"projectID", lastRun->projectID}, {"action", lastRun->action}}
                              : ordered_json(nullptr)},
          {"notifications", notifications},
          {"isScanning", model.isScanning.get()},
          {"pendingInstall", pending ? ordered_json(pending->project.id) : ordered_json(nullptr)},
          {"setup", setupJSON(model)},
          {"statusMessage", message ? ordered_json(message->text) : ordered_json(nullptr)}};
}

int model(const std::vector<std::string>& arguments) {
  auto options = parseModelOptions(arguments);
  if (!options)
    return quor::probe::usageError(
        "model --scan-root DIR [--pin ID]... [--link URL]... [--run ID ACTION] [--confirm-install] [--stop ID] "
        "[--task-add ID TITLE] [--wait-ms N]");
  // Shared with the model, which sees it as a `Notifying`; the pointer kept here has the full
  // type, through which `posted` is read for the report.
  auto notifier = std::make_shared<RecordingNotifier>();
  auto owned = quor::probe::makeProbeModel(options->scanRoot, options->pins, notifier);
  auto& appModel = *owned;
  // Done before `drive`, so the setting already holds while the links are handled.
  appModel.settings().settings().modify([](quor::AppSettings& settings) { settings.notificationsEnabled = true; });
  quor::blockOn(drive(appModel, *options));
  // Printed before the services are stopped, so that the states show what the steps led to and not
  // the shutdown. The exit code is kept until the stopping is done.
  int result = quor::probe::printJSONLine(modelReport(appModel, *notifier));
  auto stopping = appModel.stopAllServices();
  // Waits for the stopping to finish while the model still exists; `owned` is destroyed when this
  // function returns.
  quor::blockOn(std::move(stopping));
  return result;
}

quor::probe::Registration modelVerb{
    "model", "--scan-root DIR [--pin ID]... [--link URL]... [--run ID ACTION] [--confirm-install] [--stop ID] "
             "[--task-add ID TITLE] [--wait-ms N]",
    model};

}  // namespace
