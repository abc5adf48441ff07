// parse-devices simctl|avds|flutter   the devices in the tool output on standard input, as JSON
#include <iostream>
#include <iterator>
#include <nlohmann/json.hpp>

#include "Probe.hpp"
#include "QuorCore/devices/DeviceParsers.hpp"

namespace {

using nlohmann::ordered_json;

// Turns the text another tool printed into a JSON array: parseDevices checks the tool name and
// reads standard input to its end, and devicesJSON picks the parser for that name and copies its
// results out.
ordered_json devicesJSON(const std::string& tool, const std::string& output) {
  auto array = ordered_json::array();
  if (tool == "simctl") {
    for (const auto& device : quor::DeviceParsers::simulators(output))
      array.push_back({{"udid", device.udid}, {"name", device.name}, {"runtime", device.runtime},
                       {"isBooted", device.isBooted}});
  } else if (tool == "avds") {
    for (const auto& name : quor::DeviceParsers::avds(output)) array.push_back(name);
  } else {
    // Reached for "flutter" alone, because parseDevices lets no fourth name through.
    for (const auto& device : quor::DeviceParsers::flutterDevices(output))
      array.push_back({{"id", device.id}, {"name", device.name}});
  }
  return array;
}

int parseDevices(const std::vector<std::string>& arguments) {
  // The size test comes first, so arguments[0] is not read from an empty list.
  if (arguments.size() != 1 || (arguments[0] != "simctl" && arguments[0] != "avds" && arguments[0] != "flutter"))
    return quor::probe::usageError("parse-devices simctl|avds|flutter");
  // Reads to end of input, keeping line breaks and spaces for the parser.
  const std::string output{std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>()};
  quor::probe::printJSONLine(devicesJSON(arguments[0], output));
  return 0;
}

quor::probe::Registration devicesVerb{"parse-devices", "simctl|avds|flutter", parseDevices};

}  // namespace
