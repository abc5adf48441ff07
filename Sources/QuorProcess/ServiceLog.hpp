#pragma once
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "QuorProcess/LineBatch.hpp"

namespace quor {

// The output lines of one service, oldest first, bounded to the newest `maxLines`: a full log
// writes each new line over its oldest one, in that line's storage, so a chatty service costs
// one copy per line however long it runs. Each line is bounded too, so 5,000 lines of any
// length stay within tens of megabytes.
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
  // What a terminal shows of a line: its last redraw without escape sequences (colours, cursor
  // moves, titles, links), its backspaces applied and no other control character left. Every
  // text made from a line for a person to read is made of this.
  static std::string plainText(std::string_view line);

  // The lines oldest first.
  class const_iterator {
   public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = std::string;
    using difference_type = std::ptrdiff_t;
    using pointer = const std::string*;
    using reference = const std::string&;

    const_iterator() = default;
    reference operator*() const { return (*log_)[index_]; }
    pointer operator->() const { return &**this; }
    const_iterator& operator++() {
      ++index_;
      return *this;
    }
    const_iterator operator++(int) {
      auto before = *this;
      ++index_;
      return before;
    }
    bool operator==(const const_iterator& other) const { return index_ == other.index_; }

   private:
    friend class ServiceLog;
    const_iterator(const ServiceLog* log, std::size_t index) : log_(log), index_(index) {}
    const ServiceLog* log_ = nullptr;
    std::size_t index_ = 0;
  };

  void append(std::vector<std::string> lines);
  // Copies only the lines that stay: of a flood longer than the log, only the newest.
  void append(const LineBatch& lines);
  void append(const std::vector<LineBatch>& batches);
  void clear() {
    lines_.clear();
    oldest_ = 0;
    appended_ = 0;
    ++clears_;
  }

  std::size_t size() const { return lines_.size(); }
  bool empty() const { return lines_.empty(); }
  const std::string& operator[](std::size_t index) const {
    const std::size_t at = oldest_ + index;
    return lines_[at < lines_.size() ? at : at - lines_.size()];
  }
  const_iterator begin() const { return {this, 0}; }
  const_iterator end() const { return {this, size()}; }

  // The newest line that holds more than tabs and space separators, unchanged (a carriage
  // return counts as content).
  std::optional<std::string> lastNonBlankLine() const;
  // The plain text (`plainText`) of the newest line that shows more than tabs and space
  // separators. Lines whose plain text `passOver` holds true of are passed over as blank ones are.
  std::optional<std::string> lastShownLine(bool (*passOver)(std::string_view) = nullptr) const;

  // Lines appended since the log was last emptied, those already cut from the front included,
  // and how often it was emptied: a view appends the difference instead of rereading the log,
  // also once the log is full and its size no longer changes.
  std::uint64_t appended() const { return appended_; }
  std::uint64_t clears() const { return clears_; }

  // The same lines, however far the log has turned.
  bool operator==(const ServiceLog& other) const;

 private:
  void push(std::string_view line);
  // `line` as the log keeps it, in `kept`'s storage.
  static void keep(std::string_view line, std::string& kept);

  // A ring once full: the oldest line is at `oldest_`, the newest just before it.
  std::vector<std::string> lines_;
  std::size_t oldest_ = 0;
  std::uint64_t appended_ = 0;
  std::uint64_t clears_ = 0;
};

}  // namespace quor
