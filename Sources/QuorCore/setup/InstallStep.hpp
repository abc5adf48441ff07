#pragma once
#include <optional>
#include <string>

#include "QuorKit/Task.hpp"
#include "QuorCore/projects/Project.hpp"
#include "QuorCore/projects/ServiceID.hpp"

namespace quor {

// What running an install step needs of the service runner; the process manager provides it.
class InstallServices {
 public:
  virtual ~InstallServices() = default;
  // Starts the target as a service of the project (ignored while that service is active).
  virtual void start(const ServiceTarget& target, const std::string& projectID) = 0;
  // The same for an install step: installers print addresses of registries and mirrors, never
  // one the step serves, so its output is not searched for a port.
  virtual void startInstall(const ServiceTarget& target, const std::string& projectID) = 0;
  // Whether the service is starting or running.
  virtual bool isActive(const ServiceID& id) const = 0;
  // The text of the service's failed state; none in any other state or when it is unknown.
  virtual std::optional<std::string> failure(const ServiceID& id) const = 0;
  virtual bool wasUserStopped(const ServiceID& id) const = 0;
};

// How one install step ended.
struct InstallOutcome {
  enum class Kind { done, failed, userStopped };
  Kind kind;
  std::string failure;  // failed only
  bool operator==(const InstallOutcome&) const = default;
};

// Runs one install step: starts `installTarget` (the target with its install command and no
// port) under `id` and polls its state every 50 ms until it has left starting and running. A
// step whose service is already active fails at once with `alreadyRunningText`: the start would
// be ignored and the wait would end with the user's own server, not with an install.
Task<InstallOutcome> runInstallStep(InstallServices& services, ServiceTarget installTarget, std::string projectID,
                                    ServiceID id);

inline constexpr const char* alreadyRunningText = "Already running: stop it before installing.";

}  // namespace quor
