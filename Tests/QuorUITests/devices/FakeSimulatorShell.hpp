#pragma once
#include <algorithm>
#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "QuorKit/Async.hpp"
#include "QuorCore/devices/DeviceShell.hpp"
#include "QuorCore/devices/SimulatorDevice.hpp"

namespace quor::test {

// The simulator tool and Flutter as a device shell sees them, for the simulator paths this
// system cannot run for real: `simctl list` reports `simulators`, `simctl boot` and `shutdown`
// change them, `flutter devices` lists the Linux desktop and every booted simulator, and the
// login shell finds `flutter`.
// Each tool answers what was true when it was asked, `toolDelay` later.
class FakeSimulatorShell final : public DeviceShell {
 public:
  static constexpr const char* tool = "/usr/bin/xcrun";

  std::vector<SimulatorDevice> simulators;
  std::chrono::milliseconds toolDelay{10};
  std::vector<std::vector<std::string>> calls;

  Task<std::optional<std::string>> output(std::vector<std::string> arguments) override {
    calls.push_back(arguments);
    auto text = answer(arguments);
    auto wait = sleepFor(toolDelay);
    co_await wait;
    co_return text;
  }
  void launchDetached(std::vector<std::string> arguments) override { calls.push_back(std::move(arguments)); }

  // How often a command whose arguments include `word` ran.
  int count(const std::string& word) const {
    int found = 0;
    for (const auto& call : calls)
      for (const auto& argument : call)
        if (argument.find(word) != std::string::npos) {
          ++found;
          break;
        }
    return found;
  }

 private:
  std::string answer(const std::vector<std::string>& arguments) {
    if (arguments.size() > 2 && arguments[1] == "simctl") {
      if (arguments[2] == "list") return simctlList();
      for (auto& simulator : simulators)
        if (simulator.udid == arguments.back()) simulator.isBooted = arguments[2] == "boot";
      return "";
    }
    if (arguments.back().find("flutter devices") != std::string::npos) return flutterDevices();
    if (arguments.back().find("command -v flutter") != std::string::npos) return "/usr/bin/flutter\n";
    return "";
  }

  // "iOS 18.0" -> "com.apple.CoreSimulator.SimRuntime.iOS-18-0"
  static std::string runtimeKey(std::string runtime) {
    for (char& c : runtime)
      if (c == ' ' || c == '.') c = '-';
    return "com.apple.CoreSimulator.SimRuntime." + runtime;
  }

  std::string simctlList() const {
    std::vector<std::pair<std::string, std::string>> runtimes;  // key, devices
    for (const auto& s : simulators) {
      const auto key = runtimeKey(s.runtime);
      auto found = std::find_if(runtimes.begin(), runtimes.end(), [&](const auto& r) { return r.first == key; });
      if (found == runtimes.end()) found = runtimes.insert(runtimes.end(), {key, ""});
      found->second += (found->second.empty() ? "" : ", ") + std::string(R"({"udid": ")") + s.udid + R"(", "name": ")" +
                       s.name + R"(", "state": ")" + (s.isBooted ? "Booted" : "Shutdown") + R"(", "isAvailable": true})";
    }
    std::string text;
    for (const auto& [key, devices] : runtimes) text += (text.empty() ? "" : ", ") + ("\"" + key + "\": [" + devices + "]");
    return R"({"devices": {)" + text + "}}";
  }

  std::string flutterDevices() const {
    std::string text = R"([{"id": "linux", "name": "Linux"})";
    for (const auto& s : simulators)
      if (s.isBooted) text += R"(, {"id": ")" + s.udid + R"(", "name": ")" + s.name + R"("})";
    return text + "]";
  }
};

}  // namespace quor::test
