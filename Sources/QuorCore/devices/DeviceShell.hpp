#pragma once
#include <optional>
#include <string>
#include <vector>

#include "QuorKit/Task.hpp"

namespace quor {

// Runs short-lived outside tools, so the models above it (devices, agent detection) can run
// against a fake. Element 0 of an argument list is the executable's absolute path; the rest
// are its arguments, passed without a shell.
class DeviceShell {
 public:
  virtual ~DeviceShell() = default;

  // The tool's standard output as text (invalid UTF-8 replaced), whatever its exit status;
  // none when it cannot be started. Resumes on the main thread.
  virtual Task<std::optional<std::string>> output(std::vector<std::string> arguments) = 0;

  // Starts the tool on its own, all streams on the null device, and returns at once.
  virtual void launchDetached(std::vector<std::string> arguments) = 0;
};

}  // namespace quor
