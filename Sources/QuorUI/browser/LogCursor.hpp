#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>

#include "QuorCore/projects/ServiceID.hpp"
#include "QuorProcess/ServiceLog.hpp"

namespace quor {

// How far a log view has shown one service's log, so that each batch of output only appends
// the lines that are new instead of rebuilding the view: the service, how often its log had
// been emptied and how many lines had been appended since.
class LogCursor {
 public:
  // What the view does for the log as it is now: start over (clear, then show every line) or
  // append the lines from `from` on.
  struct Step {
    bool restart = false;
    std::size_t from = 0;
    bool operator==(const Step&) const = default;
  };

  Step next(const ServiceID& id, const ServiceLog& log) const;
  // Records that the view now shows the log up to its end, or only up to the line before `upTo`
  // (a view that takes a flood in over several frames). Lines the log drops before the view has
  // shown them are skipped: `next` goes on from the oldest line still in the log.
  void advance(const ServiceID& id, const ServiceLog& log) { advance(id, log, log.size()); }
  void advance(const ServiceID& id, const ServiceLog& log, std::size_t upTo);
  void reset() { id_.reset(); }

 private:
  std::optional<ServiceID> id_;
  std::uint64_t clears_ = 0;
  std::uint64_t appended_ = 0;
};

}  // namespace quor
