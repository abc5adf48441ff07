/*
 * Gathers agent steps while keeping a running byte estimate, so merging two batches adds their
 * totals instead of measuring each step again.
 */
#include "QuorProcess/AgentStepBatch.hpp"

#include <iterator>
#include <type_traits>
#include <variant>

namespace quor {
namespace {

std::size_t textBytes(const AgentEvent& step) {
  return std::visit(
      [](const auto& value) -> std::size_t {
        using Step = std::decay_t<decltype(value)>;
        // A kind of step added later falls to the last branch and compiles only if it has a
        // `summary`.
        if constexpr (std::is_same_v<Step, AgentEvent::Text>) return value.text.size();
        else if constexpr (std::is_same_v<Step, AgentEvent::Tool>) return value.name.size() + value.detail.size();
        else return value.summary.size();
      },
      step.value);
}

}  // namespace

void AgentStepBatch::add(AgentEvent step) {
  // Must come before the move below, which may empty the step's strings.
  bytes_ += sizeof step + textBytes(step);
  steps_.push_back(std::move(step));
}

void AgentStepBatch::append(AgentStepBatch&& later) {
  steps_.insert(steps_.end(), std::make_move_iterator(later.steps_.begin()), std::make_move_iterator(later.steps_.end()));
  // A later batch that reported no session leaves the known one in place.
  if (later.sessionID_) sessionID_ = std::move(later.sessionID_);
  // `later` still holds its moved-from steps and old count until cleared.
  bytes_ += later.bytes_;
}

void AgentStepBatch::clear() {
  steps_.clear();
  sessionID_.reset();
  bytes_ = 0;
}

}  // namespace quor
