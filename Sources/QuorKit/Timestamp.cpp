#include "QuorKit/Timestamp.hpp"

#include <chrono>

namespace quor {

Timestamp Timestamp::now() {
  const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
  return fromUnixSeconds(std::chrono::duration<double>(sinceEpoch).count());
}

}  // namespace quor
