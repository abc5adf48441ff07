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
// runs. Each line is bounded too, so 5,000 lines of any length stay within tens of megabytes.
class ServiceLog {
 public:
  static constexpr std::size_t maxLines = 5000;
  // A longer line keeps what a terminal would leave of it (its last redraw, when it draws over
  // itself with carriage returns); when that is still longer, its text without escape sequences,
  // and when that is still longer, its start up to here, then `cutMark` of the size it was
  // printed with.
  static constexpr std::size_t maxLineBytes = 8 * 1024;

  // "… (line cut, 100 KB)" for a line printed `bytes` long.
  static std::string cutMark(std::size_t bytes);
  // The mark at the end of a line the log cut; empty for any other line.
  static std::string_view cutMarkOf(std::string_view keptLine);
  // What a terminal leaves of a line drawn over itself: the text after the last carriage return
  // that is followed by anything.
  static std::string_view lastRedraw(std::string_view line);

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
  // The same as a failure quotes it: a line ended by CR LF without its carriage return, and a
  // line of nothing but that end as blank.
  std::optional<std::string> lastShownLine() const;

  // Lines appended since the log was last emptied, those already cut from the front included,
  // and how often it was emptied: a view appends the difference instead of rereading the log,
  // also once the log is full and its size no longer changes.
  std::uint64_t appended() const { return appended_; }
  std::uint64_t clears() const { return clears_; }

  bool operator==(const ServiceLog&) const = default;

 private:
  void push(std::string_view line);
  // `line` as the log keeps it, in `kept`'s storage.
  static void keep(std::string_view line, std::string& kept);

  std::deque<std::string> lines_;
  std::uint64_t appended_ = 0;
  std::uint64_t clears_ = 0;
};

}  // namespace quor
