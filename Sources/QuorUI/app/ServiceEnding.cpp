/*
 * Compares two snapshots of service states to find the services that ended on their own, and words
 * the message about it.
 */
#include "QuorUI/app/ServiceEnding.hpp"

#include "QuorKit/TextCut.hpp"

namespace quor {

std::vector<ServiceID> ServiceEnding::between(const States& previous, const States& current,
                                              const std::function<bool(const ServiceID&)>& userStopped) {
  using Phase = ServiceState::Phase;
  std::vector<ServiceID> ended;
  for (const auto& [id, now] : current) {
    const auto before = previous.find(id);
    // A service new in `current` has no earlier phase to have ended from.
    if (before == previous.end()) continue;
    const Phase was = before->second.phase();
    const bool wasRunning = was == Phase::starting || was == Phase::running || was == Phase::crashed;
    const bool hasEnded = now.phase() == Phase::stopped || now.phase() == Phase::failed;
    // `userStopped` is asked only about services that did end.
    if (wasRunning && hasEnded && !userStopped(id)) ended.push_back(id);
  }
  return ended;
}

std::string ServiceEnding::said(const std::string& projectName, const std::string& why) {
  // Only the name is put through `oneLine`; `why` is added as given.
  return oneLine(projectName) + " stopped: " + why;
}

}  // namespace quor
