#pragma once
#include <sigc++/sigc++.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "QuorKit/Observable.hpp"
#include "QuorTerminal/TerminalSession.hpp"

namespace quor {

// The application's list of open terminals, in the order they were opened, and which one is
// shown. The list owns its sessions: one leaves only through close or closeAll, terminated just
// before; a shell that ended by itself stays listed as an ended tab. The selection names a
// listed session or none. Nothing is saved. Main thread only.
class TerminalTabs {
 public:
  using SessionList = std::vector<std::shared_ptr<TerminalSession>>;

  TerminalTabs() = default;
  TerminalTabs(const TerminalTabs&) = delete;
  TerminalTabs& operator=(const TerminalTabs&) = delete;

  const SessionList& sessions() const { return sessions_.get(); }
  sigc::signal<void()>& signalSessionsChanged() { return sessions_.signalChanged(); }
  const std::optional<std::string>& selectedID() const { return selectedID_.get(); }
  sigc::signal<void()>& signalSelectedIDChanged() { return selectedID_.signalChanged(); }
  // For the panel, which selects a listed session.
  void setSelectedID(std::optional<std::string> id) { selectedID_.set(std::move(id)); }

  // Lists, selects and starts a new session in `directory` (never reuses one) and returns it,
  // so that a caller may type a command line into it at once; its shell gets `environment`.
  std::shared_ptr<TerminalSession> open(const std::filesystem::path& directory,
                                        TerminalEnvironment::Variables environment = {});
  // Terminates and removes the session with that id; an unknown id changes nothing.
  void close(const std::string& id);
  // Terminates every session, as quitting does: each shell's session is hung up, and what the
  // user set apart from a terminal (`nohup`, `setsid`, `disown`, a tmux server) lives on.
  void closeAll();
  bool anyForegroundProgram() const;

 private:
  Observable<SessionList> sessions_;
  Observable<std::optional<std::string>> selectedID_;
};

}  // namespace quor
