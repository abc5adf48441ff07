#pragma once
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "QuorCore/projects/ServiceID.hpp"
#include "QuorCore/projects/ServiceState.hpp"

namespace quor {

// A service that ended while nobody had asked it to stop: a crash, or a command that exited
// with code 0 at once (a script that only prints that it moved, a template that only sets
// itself up). Whatever its code, the window says it where the user is, with the way to the
// logs: a clean end leaves no row behind to say it.
struct ServiceEnding {
  ServiceID id;
  // "shop stopped: Exited with code 0: Use \"composer dev\" instead."
  std::string text;

  bool operator==(const ServiceEnding&) const = default;

  using States = std::map<ServiceID, ServiceState>;

  // The services that were starting or running (or crashed in part) in `previous` and are stopped or failed in
  // `current`, but those `userStopped` says the user stopped. An install's end is none (its
  // sheet says it), nor is a start refused before anything ran (its row and run control say it).
  static std::vector<ServiceID> between(const States& previous, const States& current,
                                        const std::function<bool(const ServiceID&)>& userStopped);

  // What is said of a project whose service ended so: "shop stopped: " and why.
  static std::string said(const std::string& projectName, const std::string& why);
};

}  // namespace quor
