#pragma once
#include <chrono>

#include "QuorCore/devices/DeviceShell.hpp"

namespace quor {

// The real device shell. `output` runs the tool in a process group of its own on a worker
// thread and resumes on the main thread; at its deadline the group gets SIGTERM, then SIGKILL
// about 2 s later, and reading ends then too, so a tool that ignores the request or a
// grandchild that keeps the pipe open cannot hold the caller for ever. `launchDetached` leaves
// the tool to itself; a thread of its own reaps it, so no zombie stays behind.
class SystemDeviceShell : public DeviceShell {
 public:
  static constexpr std::chrono::milliseconds defaultDeadline{60000};

  explicit SystemDeviceShell(std::chrono::milliseconds deadline = defaultDeadline);

  Task<std::optional<std::string>> output(std::vector<std::string> arguments) override;
  void launchDetached(std::vector<std::string> arguments) override;

 private:
  std::chrono::milliseconds deadline_;
};

}  // namespace quor
