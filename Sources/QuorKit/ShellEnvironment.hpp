#pragma once
#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace quor {

// The environment of the user's interactive login shell, the base of every child the
// application starts. Stock ~/.bashrc files return early for a non-interactive shell, and nvm,
// pyenv, sdkman and most Flutter installs set themselves up at their end, so a plain `-lc`
// shell would not find those tools. Read once at start, off the main thread, with a time limit;
// until then, and when it fails, children start from the application's own environment.
namespace ShellEnvironment {

// "NAME=VALUE" texts, as `environ` holds them.
using Entries = std::vector<std::string>;

constexpr std::chrono::milliseconds defaultLimit{10000};

struct ReadRequest {
  std::string shell;
  // Set over the application's own environment for the shell (a test's HOME).
  std::vector<std::pair<std::string, std::string>> environment;
  std::chrono::milliseconds limit = defaultLimit;
  // Between SIGTERM and SIGKILL: an interactive shell ignores SIGTERM.
  std::chrono::milliseconds killGrace{2000};
};

struct Reading {
  std::optional<Entries> entries;  // none: the shell failed, ran out of time or printed nothing usable
  std::string failure;             // why, when there are no entries
};

// Runs `shell -i -l -c` once, in a session of its own with no input, and reads the environment
// it prints between markers. Whatever it leaves running in its group is ended. Blocking.
Reading read(const ReadRequest& request);

// The NUL-separated entries between the first and the last `marker`; none without both markers
// or without a PATH among them.
std::optional<Entries> entriesBetween(std::string_view output, std::string_view marker);

// The shell's entries, except the variables of the desktop session and the shell's own
// bookkeeping, which keep the application's values (or stay unset when it has none).
Entries merged(const Entries& shell, const Entries& application);

// The application's own environment as it is now.
Entries applicationEntries();

// Starts the one reading of the user's login shell on a thread of its own; later calls do
// nothing. A failure is said once on standard error.
void startResolving(std::chrono::milliseconds limit = defaultLimit);

// Blocks until the reading started by `startResolving` has ended (at once when none started).
void waitUntilResolved();

// What a child starts from: the resolved environment merged with the application's session
// variables, else the application's own (said once on standard error while still reading).
Entries base();

// The resolved PATH; none until the reading has succeeded.
std::optional<std::string> resolvedPath();

}  // namespace ShellEnvironment
}  // namespace quor
