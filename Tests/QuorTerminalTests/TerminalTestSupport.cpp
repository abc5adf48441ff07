#include "TerminalTestSupport.hpp"

#include <gtk/gtk.h>
#include <gtkmm/init.h>
#include <signal.h>
#include <unistd.h>
#include <vte/vte.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "QuorKit/MainThread.hpp"
#include "Support/TestEnvironment.hpp"

namespace quor::test {

void TerminalTest::SetUpTestSuite() {
  static const bool ready = [] {
    // No accessibility bus: starting one per test process costs seconds and tests nothing here.
    g_setenv("GTK_A11Y", "none", TRUE);
    // Software GL under Xvfb costs seconds per window; cairo draws the same widgets.
    g_setenv("GSK_RENDERER", "cairo", FALSE);
    // Run from a VTE terminal, the shells would inherit its marker and set their own titles.
    g_unsetenv("VTE_VERSION");
    gtk_init();
    Gtk::init_gtkmm_internals();  // gtkmm widgets without a Gtk::Application
    return true;
  }();
  (void)ready;
}

TerminalWindow::TerminalWindow(std::shared_ptr<TerminalSession> session) : host_(std::move(session)) {
  window_.set_default_size(640, 400);
  window_.set_child(host_);
  window_.present();
}

TerminalWindow::~TerminalWindow() { window_.unset_child(); }

bool waitFor(const std::function<bool()>& done, int timeoutMs) {
  return MainThread::iterateUntil(done, timeoutMs);
}

std::string screenText(const TerminalSession& session) {
  char* text = vte_terminal_get_text(session.view(), nullptr, nullptr, nullptr);
  std::string result = text != nullptr ? text : "";
  g_free(text);
  return result;
}

bool screenShowsLine(const TerminalSession& session, const std::string& line) {
  std::istringstream rows(screenText(session));
  std::string row;
  while (std::getline(rows, row)) {
    row.erase(row.find_last_not_of(" \t\r") + 1);
    if (row == line) return true;
  }
  return false;
}

bool waitUntilReady(TerminalSession& session) {
  // A plain prompt keeps start-up files from changing the title behind the test's back.
  session.send("PS1='$ '; PROMPT_COMMAND=; echo READY-$((6*7))\n");
  return waitFor([&] { return screenShowsLine(session, "READY-42"); });
}

pid_t foregroundGroup(const TerminalSession& session) {
  VtePty* pty = vte_terminal_get_pty(session.view());
  if (pty == nullptr) return 0;
  const pid_t group = tcgetpgrp(vte_pty_get_fd(pty));
  return group > 0 ? group : 0;
}

namespace {

std::string commandName(pid_t pid) {
  std::ifstream comm("/proc/" + std::to_string(pid) + "/comm");
  std::string name;
  std::getline(comm, name);
  return name;
}

}  // namespace

pid_t startForegroundSleep(TerminalSession& session) {
  session.send("sleep 1000\n");
  const bool running = waitFor([&] {
    return session.hasForegroundProgram() && commandName(foregroundGroup(session)) == "sleep";
  });
  return running ? foregroundGroup(session) : 0;
}

bool processEnded(pid_t pid) {
  const char state = processState(pid);
  return state == '\0' || state == 'Z' || state == 'X';
}

bool processReaped(pid_t pid) { return processState(pid) == '\0'; }

}  // namespace quor::test
