#pragma once
#include <gtest/gtest.h>
#include <sys/types.h>

#include <gtkmm/window.h>

#include <functional>
#include <memory>
#include <string>

#include "QuorTerminal/TerminalHostView.hpp"
#include "QuorTerminal/TerminalSession.hpp"

namespace quor::test {

// Tests that make real terminal views: GTK is set up once per test process.
class TerminalTest : public ::testing::Test {
 public:
  static void SetUpTestSuite();
};

// A window showing one session, as the panel does. VTE brings a small run of output onto its
// screen only once its view is realized, so tests that read the screen show the session.
class TerminalWindow {
 public:
  explicit TerminalWindow(std::shared_ptr<TerminalSession> session);
  ~TerminalWindow();

  Gtk::Window& window() { return window_; }
  TerminalHostView& host() { return host_; }

 private:
  Gtk::Window window_;
  TerminalHostView host_;
};

// Generous: a login shell under a loaded machine can be slow to show its prompt.
inline constexpr int waitMs = 15000;

bool waitFor(const std::function<bool()>& done, int timeoutMs = waitMs);

// The terminal's screen as text, one line per row.
std::string screenText(const TerminalSession& session);
// True once some row, trailing blanks cut, reads exactly `line`: output the test printed, never
// the echo of the command that printed it nor a prompt.
bool screenShowsLine(const TerminalSession& session, const std::string& line);
// Waits until the shell has read its start-up files and runs what it is sent.
bool waitUntilReady(TerminalSession& session);

// The foreground process group of the session's terminal, 0 when there is none.
pid_t foregroundGroup(const TerminalSession& session);
// Sends `sleep 1000` and waits until it runs in the terminal's foreground (not merely the shell's
// fork of it, which still has the shell's signal handlers); its process id, or 0.
pid_t startForegroundSleep(TerminalSession& session);
// Gone, or only a zombie left for its parent to reap.
bool processEnded(pid_t pid);
// No trace at all, not even a zombie.
bool processReaped(pid_t pid);

}  // namespace quor::test
