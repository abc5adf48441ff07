/*
 * Drives one install through the service runner as a coroutine: start it, sleep between looks at
 * its state, then read off how it ended.
 */
#include "QuorCore/setup/InstallStep.hpp"

#include <chrono>

#include "QuorKit/Async.hpp"

namespace quor {
namespace {

constexpr std::chrono::milliseconds pollInterval{50};

}  // namespace

Task<InstallOutcome> runInstallStep(InstallServices& services, ServiceTarget installTarget, std::string projectID,
                                    ServiceID id) {
  if (services.isActive(id)) co_return InstallOutcome{InstallOutcome::Kind::failed, alreadyRunningText};
  services.startInstall(installTarget, projectID);
  while (services.isActive(id)) co_await sleepFor(pollInterval);
  // Asked before the failure text, so a step the user stopped is reported as userStopped even if
  // the service also holds a failure.
  if (services.wasUserStopped(id)) co_return InstallOutcome{InstallOutcome::Kind::userStopped, {}};
  if (auto text = services.failure(id)) co_return InstallOutcome{InstallOutcome::Kind::failed, *text};
  co_return InstallOutcome{InstallOutcome::Kind::done, {}};
}

}  // namespace quor
