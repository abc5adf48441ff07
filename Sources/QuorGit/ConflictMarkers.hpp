#pragma once
#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "QuorGit/GitArguments.hpp"

namespace quor {

// Conflict markers left in the files git resolved from a conflict, found by git's own rule, as
// `git diff --check` finds them: a line the change adds that opens with one of "<", "|", "="
// and ">" as many times as the file's marker size (its `conflict-marker-size` attribute, else
// seven), then white space. A line the last commit already holds never counts, so a
// reStructuredText title that was always underlined with "=======" is no marker.
namespace ConflictMarkers {

// Whether the index of `repository` may hold git's record of the conflicts it resolved (its
// "resolve undo" extension, kept through commits until a command reads the index anew from a
// commit, as a switch or a hard reset does; `git ls-files --resolve-undo` lists it), read from the index file
// itself: a repository that never had a conflict costs no git run for it. True wherever that
// cannot be told, and, rarely, where a path or a hash in the index happens to hold the
// extension's name. Blocking (one pass over the index file).
bool mayHoldResolvedConflicts(const std::filesystem::path& repository);

// The paths of git's listing of that record (`ls-files -z --resolve-undo`, up to three stages a
// path, each "mode hash stage<TAB>path" and a NUL).
std::unordered_set<std::string> resolvedPaths(std::string_view listing);

// git's check of the lines that `paths` add to the last commit, in the work tree or, `staged`,
// in what is staged. Without a commit everything staged is new: only what is staged is checked.
GitArguments check(const std::vector<std::string>& paths, bool staged, bool hasCommits);

// The paths among `paths` that the check's output (git's bytes) reports a leftover conflict
// marker in ("path:12: leftover conflict marker"; git names the path as it is, unquoted).
std::unordered_set<std::string> reportedIn(std::string_view output, const std::vector<std::string>& paths);

}  // namespace ConflictMarkers
}  // namespace quor
