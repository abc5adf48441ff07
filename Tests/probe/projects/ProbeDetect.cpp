// detect DIR: the stacks detected in one folder (fallback rules allowed), as one JSON line.
#include <cstdio>

#include "Probe.hpp"
#include "QuorCore/projects/StackDetector.hpp"

namespace {

// Prints the stacks found in one folder as a JSON array, in the detector's order, with null for an
// install command or marker that a stack lacks.
nlohmann::ordered_json optionalText(const std::optional<std::string>& text) {
  return text ? nlohmann::ordered_json(*text) : nlohmann::ordered_json(nullptr);
}

// Finding no stack is not an error: the verb prints an empty array and returns 0. The folder is
// passed on as typed, without being made absolute.
int detect(const std::vector<std::string>& arguments) {
  if (arguments.size() != 1) return quor::probe::usageError("detect DIR");
  auto stacks = nlohmann::ordered_json::array();
  for (const auto& stack : quor::StackDetector::detect(arguments[0], true)) {
    stacks.push_back({{"kind", std::string(quor::rawValue(stack.kind))},
                      {"framework", stack.framework},
                      {"run", stack.run},
                      {"install", optionalText(stack.install)},
                      {"installMarker", optionalText(stack.installMarker)}});
  }
  quor::probe::printJSONLine(stacks);
  return 0;
}

quor::probe::Registration detectRegistration{"detect", "DIR", detect};

}  // namespace
