#pragma once
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "QuorKit/NewestRun.hpp"
#include "QuorKit/Observable.hpp"
#include "QuorKit/Task.hpp"
#include "QuorCore/agents/AgentKind.hpp"
#include "QuorCore/devices/DeviceShell.hpp"

namespace quor {

// Whether an agent is installed, the version its program reports, and where the program was
// found: detection looks in folders the login shell's search path may lack ($HOME/.local/bin),
// so a run starts the program found there, by its path.
struct AgentStatus {
  bool installed = false;
  std::optional<std::string> version;
  std::optional<std::string> program;
  bool operator==(const AgentStatus&) const = default;
};

// Finds out which agents are installed, probing each program through the login shell with
// the device shell, one after the other. Nothing is detected until `refresh` runs. When
// refreshes overlap, only the newest-started one applies results (an older one stops at its
// next probe), and `isLoading` stays on until the last one ends. Main thread only; a refresh
// still running when the catalog goes ends quietly.
class AgentCatalog {
 public:
  using Statuses = std::map<AgentKind, AgentStatus>;

  // `antigravityApp`: the file whose presence means the Antigravity application is installed.
  AgentCatalog(DeviceShell& shell, std::filesystem::path antigravityApp);

  Observable<Statuses>& statuses() { return statuses_; }
  Observable<bool>& isLoading() { return isLoading_; }

  Task<void> refresh();

  // Custom is always installed (its program is the user's command and is never probed);
  // other kinds not probed yet are not installed.
  AgentStatus status(AgentKind kind) const;

  // Whether the kind's command-line program answered the last probe.
  bool hasCommandLine(AgentKind kind) const { return commandLineKinds_.get().contains(kind); }

  // The program a detected kind runs: the path the last probe found it at; none when it was
  // not found, or not by a path (a shell function).
  std::optional<std::string> program(AgentKind kind) const { return status(kind).program; }

  // The probe's argument list for a program: the login shell running
  // `export PATH="$HOME/.local/bin:$PATH"; command -v P && P --version`.
  static std::vector<std::string> detectCommand(std::string_view program);

  // What a probe's output reports: the program's path (the first non-empty line, when it is an
  // absolute path) and its version (the next non-empty line, trimmed of spaces and tabs; the
  // first one when no path came first). Installed when there is a version.
  static AgentStatus readProbe(const std::optional<std::string>& output);

 private:
  void store(AgentKind kind, AgentStatus status);
  // The end of the newest refresh: which programs answered, and the application fallback.
  void applyCommandLines(const std::set<AgentKind>& found);

  Observable<Statuses> statuses_;
  Observable<bool> isLoading_{false};
  Observable<std::set<AgentKind>> commandLineKinds_;
  DeviceShell& shell_;
  std::filesystem::path antigravityApp_;
  NewestRun refreshes_{isLoading_};
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

// Where the Antigravity application's desktop entry is: "antigravity.desktop" as the
// desktop's application folders hold it, else its usual system place.
std::filesystem::path defaultAntigravityApp();

}  // namespace quor
