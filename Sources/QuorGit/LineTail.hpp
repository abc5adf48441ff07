#pragma once
#include <deque>
#include <mutex>
#include <string>

namespace quor {

// The last 8 output lines of a clone, written by the runner's reading thread and read by the
// clone's task once git has ended; its lock makes both safe.
class LineTail {
 public:
  static constexpr std::size_t capacity = 8;

  void add(std::string line);
  // The last `count` lines (all of them when fewer), joined with line feeds.
  std::string last(std::size_t count) const;

 private:
  mutable std::mutex lock_;
  std::deque<std::string> lines_;
};

}  // namespace quor
