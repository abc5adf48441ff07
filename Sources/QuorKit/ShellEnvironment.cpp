#include "QuorKit/ShellEnvironment.hpp"

#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <system_error>
#include <thread>

#include "QuorKit/ChildProcess.hpp"
#include "QuorKit/LoginShell.hpp"
#include "QuorKit/Uuid.hpp"

extern char** environ;

namespace quor::ShellEnvironment {
namespace {

// The desktop session's variables, and the bookkeeping a shell does for itself (its folder, its
// nesting level, its last argument): none of them is the shell's to decide for our children.
constexpr std::array<std::string_view, 9> applicationOwned{
    "DISPLAY", "WAYLAND_DISPLAY", "DBUS_SESSION_BUS_ADDRESS", "XDG_RUNTIME_DIR", "SSH_AUTH_SOCK",
    "PWD",     "OLDPWD",          "SHLVL",                    "_"};

std::string_view nameOf(std::string_view entry) { return entry.substr(0, entry.find('=')); }

bool isApplicationOwned(std::string_view entry) {
  return std::ranges::find(applicationOwned, nameOf(entry)) != applicationOwned.end();
}

std::string environmentProgram() {
  for (const char* candidate : {"/usr/bin/env", "/bin/env"})
    if (access(candidate, X_OK) == 0) return candidate;
  return "env";
}

// The marker is printed on its own around `env -0`, whose NUL separators keep values with line
// breaks whole. Then the shell ends its whole group: nothing the startup files left running
// holds the pipe open, and no logout file or history write follows.
std::string printingCommand(const std::string& marker) {
  return "command printf '%s' " + marker + "; " + environmentProgram() + " -0; command printf '%s' " + marker +
         "; kill -KILL 0";
}

std::string whyUnusable(const CapturedRun& run, const std::chrono::milliseconds limit) {
  if (run.timedOut) {
    char seconds[32];
    std::snprintf(seconds, sizeof seconds, "%g", static_cast<double>(limit.count()) / 1000);
    return "no answer within " + std::string(seconds) + " s";
  }
  if (run.exit && run.exit->signal == 0) return "it exited with code " + std::to_string(run.exit->code) + " first";
  return "it printed no environment";
}

// The one process-wide reading, shared by whoever starts children.
struct Resolution {
  std::mutex mutex;
  std::condition_variable ended;
  bool started = false;
  bool reading = false;
  bool toldUnready = false;
  std::optional<Entries> entries;
  std::optional<std::string> path;
};

// Never destroyed: children may be started from workers while the process exits.
Resolution& resolution() {
  static auto* shared = new Resolution;
  return *shared;
}

std::optional<std::string> pathOf(const Entries& entries) {
  for (const auto& entry : entries)
    if (nameOf(entry) == "PATH") return entry.substr(5);
  return std::nullopt;
}

void settle(Reading reading, const Entries& application, const std::string& shell) {
  if (!reading.entries)
    std::fprintf(stderr,
                 "Brantic: could not read the environment of the login shell %s (%s); programs start with the "
                 "application's own environment\n",
                 shell.c_str(), reading.failure.c_str());
  auto& shared = resolution();
  {
    std::lock_guard lock(shared.mutex);
    if (reading.entries) {
      shared.entries = merged(*reading.entries, application);
      shared.path = pathOf(*shared.entries);
    }
    shared.reading = false;
  }
  shared.ended.notify_all();
}

}  // namespace

std::optional<Entries> entriesBetween(std::string_view output, std::string_view marker) {
  const auto first = output.find(marker);
  const auto last = output.rfind(marker);
  if (first == std::string_view::npos || last == first) return std::nullopt;
  std::string_view rest = output.substr(first + marker.size(), last - first - marker.size());
  Entries entries;
  while (!rest.empty()) {
    const auto end = std::min(rest.find('\0'), rest.size());
    const auto entry = rest.substr(0, end);
    if (const auto equals = entry.find('='); equals != std::string_view::npos && equals > 0)
      entries.emplace_back(entry);
    rest.remove_prefix(std::min(end + 1, rest.size()));
  }
  if (!pathOf(entries)) return std::nullopt;
  return entries;
}

Entries merged(const Entries& shell, const Entries& application) {
  Entries result;
  std::ranges::copy_if(shell, std::back_inserter(result), [](const auto& entry) { return !isApplicationOwned(entry); });
  std::ranges::copy_if(application, std::back_inserter(result), isApplicationOwned);
  return result;
}

Entries applicationEntries() {
  Entries entries;
  for (char** entry = environ; entry != nullptr && *entry != nullptr; ++entry) entries.emplace_back(*entry);
  return entries;
}

Reading read(const ReadRequest& request) {
  const std::string marker = "BRANTIC-ENVIRONMENT-" + Uuid::random();
  SpawnRequest spawn;
  spawn.arguments = {request.shell, "-i", "-l", "-c", printingCommand(marker)};
  spawn.base = EnvironmentBase::application;
  spawn.environment = request.environment;
  CapturedRun run;
  try {
    run = runCapturing(std::move(spawn), request.limit, false, {}, request.killGrace);
  } catch (const std::system_error& error) {
    return {std::nullopt, "it could not start: " + error.code().message()};
  }
  // Whatever the startup files left in the group when the shell did not get to end it.
  signalGroup(run.group, SIGKILL);
  auto entries = entriesBetween(run.standardOutput, marker);
  if (!entries) return {std::nullopt, whyUnusable(run, request.limit)};
  return {std::move(entries), {}};
}

void startResolving(std::chrono::milliseconds limit) {
  auto& shared = resolution();
  {
    std::lock_guard lock(shared.mutex);
    if (shared.started) return;
    shared.started = shared.reading = true;
  }
  // Taken here, on the caller's thread: a worker must not read `environ` while it may change.
  std::thread([application = applicationEntries(), shell = LoginShell::path(), limit] {
    settle(read({shell, {}, limit}), application, shell);
  }).detach();
}

void waitUntilResolved() {
  auto& shared = resolution();
  std::unique_lock lock(shared.mutex);
  shared.ended.wait(lock, [&] { return !shared.reading; });
}

Entries base() {
  auto& shared = resolution();
  std::unique_lock lock(shared.mutex);
  if (shared.entries) return *shared.entries;
  const bool tell = shared.reading && !shared.toldUnready;
  shared.toldUnready = shared.toldUnready || tell;
  lock.unlock();
  if (tell)
    std::fprintf(stderr,
                 "Brantic: the environment of the login shell is not read yet; programs start with the "
                 "application's own environment until it is\n");
  return applicationEntries();
}

std::optional<std::string> resolvedPath() {
  auto& shared = resolution();
  std::lock_guard lock(shared.mutex);
  return shared.path;
}

}  // namespace quor::ShellEnvironment
