#pragma once
#include <filesystem>
#include <optional>
#include <string>

namespace quor {

// Hands a Quick Launch click's run link to Brantic. Through the desktop when an application is
// registered for brantic:// links (`make install` registers Brantic); before that, by starting
// the `brantic` program beside this one (installed side by side, or the build folder's link to
// it) or on PATH with the link, which runs the project there or hands it to the Brantic already
// running. With none of them, nothing can take the link: the caller is told what is missing.
namespace RunLinkOpener {

// Opens the link; the text for the user when nothing could take it.
std::optional<std::string> open(const std::string& link);
// The `brantic` to start with a link when no application takes such links: an executable one
// in `besideFolder`, else the first on PATH.
std::optional<std::filesystem::path> fallbackProgram(const std::filesystem::path& besideFolder);

inline constexpr const char* nothingTakesLinks =
    "Brantic can't be started from here yet: run \u201cmake install\u201d, or put brantic on your PATH.";

}  // namespace RunLinkOpener
}  // namespace quor
