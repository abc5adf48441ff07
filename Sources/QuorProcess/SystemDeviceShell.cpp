#include "QuorProcess/SystemDeviceShell.hpp"

#include <system_error>
#include <thread>

#include "QuorKit/Async.hpp"
#include "QuorKit/ChildProcess.hpp"
#include "QuorKit/Utf8.hpp"

namespace quor {
namespace {

std::optional<std::string> capturedOutput(const std::vector<std::string>& arguments,
                                          std::chrono::milliseconds deadline) {
  SpawnRequest request;
  request.arguments = arguments;
  try {
    return lossyUTF8(runCapturing(std::move(request), deadline).standardOutput);
  } catch (const std::system_error&) {
    return std::nullopt;  // missing or not runnable
  }
}

}  // namespace

SystemDeviceShell::SystemDeviceShell(std::chrono::milliseconds deadline) : deadline_(deadline) {}

Task<std::optional<std::string>> SystemDeviceShell::output(std::vector<std::string> arguments) {
  // Nothing of `this` is touched after the wait: the shell may go while a tool still runs.
  // (The work is a named local: g++ 12 mishandles temporaries inside a co_await operand.)
  auto work = [arguments = std::move(arguments), deadline = deadline_] {
    return capturedOutput(arguments, deadline);
  };
  auto text = co_await onWorker(std::move(work));
  co_return text;
}

void SystemDeviceShell::launchDetached(std::vector<std::string> arguments) {
  SpawnRequest request;
  request.arguments = std::move(arguments);
  pid_t pid = 0;
  try {
    pid = spawnChild(request);
  } catch (const std::system_error&) {
    return;  // nothing is reported, as for any tool started this way
  }
  std::thread([pid] { waitForExitCode(pid); }).detach();
}

}  // namespace quor
