#pragma once
#include <filesystem>
#include <string_view>

namespace quor {

// The lines git writes around a conflict in a file it could not merge: "<<<<<<< HEAD", "|||||||
// base" (diff3), "=======" and ">>>>>>> other", each seven of its character and then a space or
// the line's end, as git's own check (`git diff --check`) reads them.
namespace ConflictMarkers {

bool isMarkerLine(std::string_view line);
// Whether any line of `text` is one.
bool holds(std::string_view text);
// Whether the regular file at `path` holds one; a file that is missing, is no regular file or
// is larger than a text git merges line by line holds none. Blocking: for a worker.
bool fileHolds(const std::filesystem::path& path);

// The same lines as an extended regular expression for `git grep -E`.
inline constexpr const char* pattern = "^(<{7}|[|]{7}|={7}|>{7})([[:space:]]|$)";

}  // namespace ConflictMarkers
}  // namespace quor
