/*
 * Keeps a clone's latest output in a bounded queue and joins its newest lines.
 */
#include "QuorGit/LineTail.hpp"

namespace quor {

void LineTail::add(std::string line) {
  std::lock_guard guard(lock_);
  if (lines_.size() >= capacity) lines_.pop_front();
  lines_.push_back(std::move(line));
}

std::string LineTail::last(std::size_t count) const {
  std::lock_guard guard(lock_);
  std::string text;
  // With 8 lines kept, a count of 3 starts at index 5.
  const std::size_t first = lines_.size() > count ? lines_.size() - count : 0;
  for (std::size_t i = first; i < lines_.size(); ++i) {
    if (i > first) text += '\n';
    text += lines_[i];
  }
  return text;
}

}  // namespace quor
