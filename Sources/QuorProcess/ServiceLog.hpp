#pragma once
#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "QuorProcess/LineBatch.hpp"

namespace quor {

// The output lines of one service, oldest first, bounded to the newest `maxLines`: appending
// drops the oldest lines in place, so a chatty service costs the same per line however long it
// runs.
class ServiceLog {
 public:
  static constexpr std::size_t maxLines = 5000;

  using const_iterator = std::deque<std::string>::const_iterator;

  void append(std::vector<std::string> lines);
  // Copies only the lines that stay: of a flood longer than the log, only the newest.
  void append(const std::vector<LineBatch>& batches);
  void clear() {
    lines_.clear();
    appended_ = 0;
    ++clears_;
  }

  std::size_t size() const { return lines_.size(); }
  bool empty() const { return lines_.empty(); }
  const std::string& operator[](std::size_t index) const { return lines_[index]; }
  const_iterator begin() const { return lines_.begin(); }
  const_iterator end() const { return lines_.end(); }

  // The newest line that holds more than tabs and space separators, unchanged (a carriage
  // return counts as content).
  std::optional<std::string> lastNonBlankLine() const;

  // Lines appended since the log was last emptied, those already cut from the front included,
  // and how often it was emptied: a view appends the difference instead of rereading the log,
  // also once the log is full and its size no longer changes.
  std::uint64_t appended() const { return appended_; }
  std::uint64_t clears() const { return clears_; }

  bool operator==(const ServiceLog&) const = default;

 private:
  void push(std::string_view line);

  std::deque<std::string> lines_;
  std::uint64_t appended_ = 0;
  std::uint64_t clears_ = 0;
};

}  // namespace quor
