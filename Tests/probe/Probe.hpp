#pragma once
#include <nlohmann/json.hpp>

#include <functional>
#include <string>
#include <vector>

#include "QuorCore/projects/ServiceState.hpp"

namespace quor::probe {

// One verb of quor-probe: gets the arguments after the verb, prints its JSON, returns the exit
// code. Usage errors print a line to standard error and return 2.
using Verb = std::function<int(const std::vector<std::string>& arguments)>;

// Each verb file registers its verbs at start-up: `static Registration r{"name", run};`.
struct Registration {
  Registration(std::string name, std::string usage, Verb verb);
};

int usageError(const std::string& message);

// How a service state is named in the probe's JSON: "starting", "running", "failed", "stopped".
const char* phaseName(ServiceState::Phase phase);

// Prints one compact JSON line (invalid UTF-8 replaced) and flushes it, so a reader of a long
// run sees each line as it comes. Returns 0, the success exit code.
int printJSONLine(const nlohmann::ordered_json& json);

}  // namespace quor::probe
