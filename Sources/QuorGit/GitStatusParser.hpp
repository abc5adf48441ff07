#pragma once
#include <string_view>

#include "QuorGit/GitModels.hpp"

namespace quor {

// Turns the output of `git status --porcelain=v2 --branch -z` into a RepoStatus, in one pass.
// Paths in NUL-terminated output are raw: nothing is unquoted, and their bytes are kept as
// they are (the branch names become text, invalid bytes replaced). Records git never writes
// (too few fields) are skipped; parsing never fails.
struct GitStatusParser {
  static RepoStatus parse(std::string_view output);
};

}  // namespace quor
