#pragma once
#include <cstddef>
#include <string_view>
#include <vector>

#include "QuorGit/GitModels.hpp"

namespace quor {

// Turns the output of `git log -z --format=%H%x00%s%x00%an%x00%at` into commits, newest first.
// Every field ends with a NUL byte, which no subject or name can hold, so a commit is listed
// whatever bytes its texts hold (invalid UTF-8 is replaced). Every commit git lists is listed:
// a date git gives none for (an author line without one, or with "-5"), or one that is no number
// or more than the clock holds ("99999999999999999999"), is unknown. Only a piece whose id is
// not a hash is dropped.
struct GitLogParser {
  static constexpr const char* format = "--format=%H%x00%s%x00%an%x00%at";
  static constexpr std::size_t fieldsPerCommit = 4;
  static std::vector<CommitInfo> parse(std::string_view output);
};

}  // namespace quor
