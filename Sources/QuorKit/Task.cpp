/*
 * Turns a detached task's stored exception into one line on standard error.
 */
#include "QuorKit/Task.hpp"

namespace quor::detail {

void reportDetachedError(const std::exception_ptr& error) noexcept {
  try {
    // `error` must not be null; `FinalAwaiter` checks that before calling.
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "Brantic: a background task ended with an error: %s\n", e.what());
  } catch (...) {
    // Catches thrown values not derived from `std::exception`, which would otherwise leave this
    // `noexcept` function and terminate the process.
    std::fprintf(stderr, "Brantic: a background task ended with an unknown error\n");
  }
}

}  // namespace quor::detail
