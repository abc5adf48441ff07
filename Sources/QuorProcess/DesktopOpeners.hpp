#pragma once
#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace quor {

// What a service or an agent run hands the desktop to open, a page or a file, opens outside the
// run: the browser that `xdg-open` starts when none runs yet is the user's, and outlives the
// run's stop and the application's end, with every tab opened since. Small scripts ("openers")
// named after the tools a run opens things with come first on the run's PATH, and a BROWSER the
// user set names one of them (the user's own kept beside it, for the opener to honour). An opener takes
// its folder off PATH and hands BROWSER back (so the real `xdg-open` never calls an opener again),
// drops the run's process mark, leaves the run's process group and session (`setsid`) and
// execs the real tool, whose exit status the caller gets; its input and output are the null
// device, so a browser never holds the run's log pipe open. Of gio's commands only `open` is
// taken. What a run starts as a daemon of its own (`nohup` in a script) keeps its mark and
// ends with the run. Not seen: a program that starts a browser by its own name, one that reads
// the desktop's default handler itself (the `xdg-open` bundled with Node's `open` package does
// where no desktop it knows is named, and calls `kde-open`, `exo-open` and the like on
// other desktops; on GNOME it calls `gio open`, and where no handler is set, `$BROWSER`), and
// a call over D-Bus (the desktop portal).
namespace DesktopOpeners {

// The tools the openers stand in for, and "browser", the one BROWSER names.
inline constexpr std::string_view browser = "browser";
inline constexpr std::array<std::string_view, 6> names{"xdg-open", "gio", "sensible-browser", "x-www-browser",
                                                        "www-browser", browser};
// Where a run keeps the user's own BROWSER while BROWSER names the opener.
inline constexpr std::string_view usersBrowserVariable = "BRANTIC_BROWSER";

// The openers' folder in the application's runtime folder, written at the first call; none
// when it could not be written.
const std::optional<std::filesystem::path>& folder();

// `command` run with the openers first on PATH and a BROWSER the user set naming theirs, after
// the login profiles (which may set both); `command` as it is without the openers.
std::string commandLine(const std::string& command);

}  // namespace DesktopOpeners
}  // namespace quor
