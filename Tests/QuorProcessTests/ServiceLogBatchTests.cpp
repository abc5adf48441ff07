// A log fed whole reads keeps exactly its newest lines, however the reads fall.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "QuorProcess/LineSplitter.hpp"
#include "QuorProcess/ServiceLog.hpp"

namespace quor {
namespace {

// Lines first..last, one number each, cut into batches of the given sizes.
std::vector<LineBatch> numberBatches(int first, const std::vector<int>& sizes) {
  LineSplitter splitter;
  std::vector<LineBatch> batches;
  int next = first;
  for (int size : sizes) {
    std::string bytes;
    for (int i = 0; i < size; ++i) bytes += std::to_string(next++) + "\n";
    batches.push_back(splitter.split(bytes));
  }
  return batches;
}

TEST(ServiceLogBatches, KeepsExactlyTheNewestLines) {
  constexpr int max = static_cast<int>(ServiceLog::maxLines);
  struct Case {
    std::vector<int> before;  // batch sizes appended one delivery at a time
    std::vector<int> last;    // batch sizes of the last delivery
  };
  const std::vector<Case> cases{
      {{}, {3}},
      {{max - 1}, {2}},
      {{10}, {max + 7, 3, max}},
      {{max}, {1, max - 1}},
      {{4000}, {500, 499}},
  };
  for (const auto& [before, last] : cases) {
    ServiceLog log;
    int next = 1;
    for (int size : before) {
      log.append(numberBatches(next, {size}));
      next += size;
    }
    const auto batches = numberBatches(next, last);
    for (int size : last) next += size;
    log.append(batches);
    const int expected = std::min(next - 1, max);
    ASSERT_EQ(log.size(), static_cast<std::size_t>(expected));
    for (int i = 0; i < expected; ++i) ASSERT_EQ(log[static_cast<std::size_t>(i)], std::to_string(next - expected + i));
  }
}

}  // namespace
}  // namespace quor
