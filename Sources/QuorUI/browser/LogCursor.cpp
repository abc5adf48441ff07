/*
 * Turns a log's running append count into the index of its first unseen line.
 */
#include "QuorUI/browser/LogCursor.hpp"

#include <algorithm>

namespace quor {

LogCursor::Step LogCursor::next(const ServiceID& id, const ServiceLog& log) const {
  if (id_ != id || clears_ != log.clears() || log.appended() < appended_) return {true, 0};
  const std::uint64_t fresh = std::min<std::uint64_t>(log.appended() - appended_, log.size());
  return {false, log.size() - static_cast<std::size_t>(fresh)};
}

void LogCursor::advance(const ServiceID& id, const ServiceLog& log, std::size_t upTo) {
  id_ = id;
  clears_ = log.clears();
  // Lines from `upTo` on stay unseen: 100 appended, 40 held and `upTo` 10 store 70, so `next`
  // resumes at 10.
  appended_ = log.appended() - (log.size() - std::min(upTo, log.size()));
}

}  // namespace quor
