#pragma once
#include <compare>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "QuorCore/Project.hpp"

namespace quor {

// The key of one service everywhere in the system: two kinds in one folder, or one kind in two
// folders of a project, are different services. `directory` is the folder's path without a
// trailing slash.
struct ServiceID {
  std::string projectID;
  ServiceKind kind = ServiceKind::app;
  std::string directory;

  auto operator<=>(const ServiceID&) const = default;
  bool operator==(const ServiceID&) const = default;
};

// Where one service stands. `starting`: spawned, nothing printed yet; `running`: it printed,
// with the port it announced (or was configured with) when one is known; `failed`: the start
// failed or the process ended with an error, with the text shown to the user; `stopped`: it
// ended cleanly or after the user asked it to stop.
class ServiceState {
 public:
  enum class Phase { running, failed, stopped, starting };

  static ServiceState running(std::optional<int> port = std::nullopt) {
    return ServiceState(Phase::running, port, {});
  }
  static ServiceState failed(std::string message) {
    return ServiceState(Phase::failed, std::nullopt, std::move(message));
  }
  static ServiceState stopped() { return ServiceState(Phase::stopped, std::nullopt, {}); }
  static ServiceState starting() { return ServiceState(Phase::starting, std::nullopt, {}); }

  Phase phase() const { return phase_; }
  std::optional<int> port() const { return port_; }        // running only
  const std::string& message() const { return message_; }  // failed only
  bool isActive() const { return phase_ == Phase::running || phase_ == Phase::starting; }

  bool operator==(const ServiceState&) const = default;

 private:
  ServiceState(Phase phase, std::optional<int> port, std::string message)
      : phase_(phase), port_(port), message_(std::move(message)) {}

  Phase phase_;
  std::optional<int> port_;
  std::string message_;
};

}  // namespace quor

template <>
struct std::hash<quor::ServiceID> {
  std::size_t operator()(const quor::ServiceID& id) const noexcept {
    std::size_t seed = std::hash<std::string>{}(id.projectID);
    auto mix = [&seed](std::size_t value) { seed ^= value + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2); };
    mix(static_cast<std::size_t>(id.kind));
    mix(std::hash<std::string>{}(id.directory));
    return seed;
  }
};
