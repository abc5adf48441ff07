#pragma once
#include <optional>
#include <string>
#include <utility>

#include "QuorCore/projects/Project.hpp"
#include "QuorCore/projects/ServiceID.hpp"

namespace quor {

// Where one service stands. `starting`: spawned, nothing printed yet; `running`: it printed,
// with the port it announced (or was configured with) when one is known; `settingUp`: what runs
// under its name is the install of its dependencies, before the service itself starts; `stopping`: the user
// asked it to stop and something of it still lives (its group, a daemon it started);
// `failed`: the start failed or the process ended with an error, with the text shown to the
// user; `stopped`: it ended cleanly or after the user asked it to stop; `crashed`: the process
// runs on, but a part of what it runs said it crashed (nodemon's "app crashed - waiting for file
// changes…", concurrently's "[1] npm run client exited with code 127"), with the text shown to
// the user and the port it had, until that part runs again.
class ServiceState {
 public:
  enum class Phase { running, failed, stopped, starting, stopping, settingUp, crashed };

  static ServiceState running(std::optional<int> port = std::nullopt) {
    return ServiceState(Phase::running, port, {});
  }
  static ServiceState failed(std::string message) {
    return ServiceState(Phase::failed, std::nullopt, std::move(message));
  }
  static ServiceState stopped() { return ServiceState(Phase::stopped, std::nullopt, {}); }
  static ServiceState starting() { return ServiceState(Phase::starting, std::nullopt, {}); }
  static ServiceState stopping() { return ServiceState(Phase::stopping, std::nullopt, {}); }
  static ServiceState settingUp() { return ServiceState(Phase::settingUp, std::nullopt, {}); }
  static ServiceState crashed(std::string message, std::optional<int> port = std::nullopt) {
    return ServiceState(Phase::crashed, port, std::move(message));
  }

  Phase phase() const { return phase_; }
  std::optional<int> port() const { return port_; }        // running or crashed only
  const std::string& message() const { return message_; }  // failed or crashed only
  // Starting, setting up, running or crashed while its process runs on: a stopping service is on
  // its way out and starts again only afresh.
  bool isActive() const {
    return phase_ == Phase::running || phase_ == Phase::starting || phase_ == Phase::settingUp ||
           phase_ == Phase::crashed;
  }
  // Failed, or crashed while it runs on: what it shows is a failure's text.
  bool saysFailure() const { return phase_ == Phase::failed || phase_ == Phase::crashed; }

  bool operator==(const ServiceState&) const = default;

 private:
  ServiceState(Phase phase, std::optional<int> port, std::string message)
      : phase_(phase), port_(port), message_(std::move(message)) {}

  Phase phase_;
  std::optional<int> port_;
  std::string message_;
};

// A local port as a person reads it: "localhost:4321".
inline std::string localAddress(int port) { return "localhost:" + std::to_string(port); }

}  // namespace quor
