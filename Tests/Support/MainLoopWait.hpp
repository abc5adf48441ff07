#pragma once
#include <functional>

#include "QuorKit/MainThread.hpp"

namespace quor::test {

// Runs the main loop until `done` or the deadline; the deadline is generous since login shells
// on a busy machine can be slow to start.
inline bool eventually(const std::function<bool()>& done, int timeoutMs = 20000) {
  return MainThread::iterateUntil(done, timeoutMs);
}

}  // namespace quor::test
