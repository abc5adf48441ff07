#pragma once
#include <string_view>
#include <vector>

#include "QuorGit/GitModels.hpp"

namespace quor {

// Turns the output of `git log --format=%H%x1f%s%x1f%an%x1f%at` into commits, newest first.
// A line without exactly four fields or whose date is not a number is dropped.
struct GitLogParser {
  static constexpr const char* format = "--format=%H%x1f%s%x1f%an%x1f%at";
  static std::vector<CommitInfo> parse(std::string_view output);
};

}  // namespace quor
