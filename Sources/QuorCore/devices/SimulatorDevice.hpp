#pragma once
#include <string>

namespace quor {

// One available iOS simulator as the simulator tool lists it; identified by `udid`.
struct SimulatorDevice {
  std::string udid;
  std::string name;
  std::string runtime;  // "iOS 17.2"
  bool isBooted = false;

  const std::string& id() const { return udid; }
  bool operator==(const SimulatorDevice&) const = default;
};

}  // namespace quor
