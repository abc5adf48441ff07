#pragma once
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "QuorCore/projects/ServiceID.hpp"

namespace quor {

// The services whose logs the log panel offers for one project: every service of the project
// that has a log (started since launch, whatever its state now), in the browser's service
// order, each labelled for the picker.
class LogSources {
 public:
  template <class Logs>
  static LogSources of(const std::string& projectID, const Logs& logs) {
    std::vector<ServiceID> ids;
    for (const auto& entry : logs)
      if (entry.first.projectID == projectID) ids.push_back(entry.first);
    return LogSources(std::move(ids));
  }

  explicit LogSources(std::vector<ServiceID> ids);

  const std::vector<ServiceID>& ids() const { return ids_; }
  bool empty() const { return ids_.empty(); }
  // The kind's word, with " · " and the folder's name when two services share the kind.
  std::string label(const ServiceID& id) const;
  // The user's choice while it is offered, else the first service; none when nothing is.
  std::optional<ServiceID> current(const std::optional<ServiceID>& selected) const;

  bool operator==(const LogSources&) const = default;

 private:
  std::vector<ServiceID> ids_;
};

}  // namespace quor
