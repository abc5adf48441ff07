#include "QuorTerminal/TerminalSession.hpp"

#include <glibmm/miscutils.h>
#include <errno.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vte/vte.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "QuorKit/LoginShell.hpp"
#include "QuorTerminal/TerminalEnvironment.hpp"

namespace quor {
namespace {

std::string randomID() {
  gchar* text = g_uuid_string_random();
  std::string id(text);
  g_free(text);
  return id;
}

using Strv = std::unique_ptr<gchar*, decltype(&g_strfreev)>;

Strv toStrv(const std::vector<std::string>& texts) {
  GStrvBuilder* builder = g_strv_builder_new();
  for (const auto& text : texts) g_strv_builder_add(builder, text.c_str());
  Strv result(g_strv_builder_end(builder), &g_strfreev);
  g_strv_builder_unref(builder);
  return result;
}

std::string takeMessage(GError* error) {
  std::string message = error != nullptr ? error->message : "unknown error";
  g_clear_error(&error);
  return message;
}

struct Spawned {
  pid_t pid = 0;
  std::string failure;
};

// Spawned synchronously (rather than through the view's asynchronous spawn) so that the shell's
// process id, and with it liveness, terminate and the foreground test, hold as soon as
// start() returns.
Spawned spawnShell(VteTerminal* view, const std::filesystem::path& folder,
                   const TerminalEnvironment::Variables& environment) {
  GError* error = nullptr;
  VtePty* pty = vte_terminal_pty_new_sync(view, VTE_PTY_DEFAULT, nullptr, &error);
  if (pty == nullptr) return {0, takeMessage(error)};
  vte_terminal_set_pty(view, pty);
  const auto argv = toStrv(LoginShell::terminalArguments());
  const auto envp = toStrv(TerminalEnvironment::current(environment));
  GPid pid = 0;
  // vte_pty_child_setup makes the shell a session leader with the terminal as its
  // controlling terminal, so it leads its own process group.
  const bool spawned = g_spawn_async(folder.c_str(), argv.get(), envp.get(), G_SPAWN_DO_NOT_REAP_CHILD,
                                     reinterpret_cast<GSpawnChildSetupFunc>(vte_pty_child_setup), pty,
                                     &pid, &error);
  g_object_unref(pty);  // the view holds it from here on
  if (!spawned) return {0, takeMessage(error)};
  vte_terminal_watch_child(view, pid);
  return {pid, {}};
}

// VTE reports a child's end only once the terminal has drained, up to two seconds after GLib
// reaped it; from the reaping on the process id is free to name some other process.
bool isReaped(pid_t pid) {
  siginfo_t info{};
  return waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOHANG | WNOWAIT) == -1 && errno == ECHILD;
}

}  // namespace

// VTE calls back on the main thread, so its signals change the observed state directly.
struct TerminalSession::Callbacks {
  static void titleChanged(VteTerminal* view, gpointer data) {
    const char* title = vte_terminal_get_window_title(view);
    if (title != nullptr && *title != '\0') static_cast<TerminalSession*>(data)->title_.set(title);
  }

  static void contentsChanged(VteTerminal*, gpointer data) {
    static_cast<TerminalSession*>(data)->contentsChanged_.emit();
  }

  static void childExited(VteTerminal*, gint, gpointer data) {
    auto* session = static_cast<TerminalSession*>(data);
    session->pid_ = 0;
    session->sayEnded();
    session->isAlive_.set(false);
    session->ended_.set(true);
  }
};

TerminalSession::TerminalSession(std::filesystem::path directory, TerminalEnvironment::Variables environment)
    : id_(randomID()),
      directory_(std::move(directory)),
      environment_(std::move(environment)),
      title_(Glib::path_get_basename(directory_.string())),
      // VTE leaves it a plain box to assistive technologies, and GTK 4.8 has no terminal role:
      // it reads as the many-line text box that takes what is typed.
      view_(VTE_TERMINAL(g_object_ref_sink(
          g_object_new(VTE_TYPE_TERMINAL, "accessible-role", GTK_ACCESSIBLE_ROLE_TEXT_BOX, nullptr)))) {
  gtk_widget_set_hexpand(GTK_WIDGET(view_), TRUE);
  gtk_widget_set_vexpand(GTK_WIDGET(view_), TRUE);
  vte_terminal_set_scrollback_lines(view_, scrollbackRows);
  const std::string name = "Terminal in " + Glib::path_get_basename(directory_.string());
  gtk_accessible_update_property(GTK_ACCESSIBLE(view_), GTK_ACCESSIBLE_PROPERTY_LABEL, name.c_str(),
                                 GTK_ACCESSIBLE_PROPERTY_MULTI_LINE, TRUE, -1);
  g_signal_connect(view_, "window-title-changed", G_CALLBACK(Callbacks::titleChanged), this);
  g_signal_connect(view_, "child-exited", G_CALLBACK(Callbacks::childExited), this);
  g_signal_connect(view_, "contents-changed", G_CALLBACK(Callbacks::contentsChanged), this);
}

TerminalSession::~TerminalSession() {
  stopShell();
  g_signal_handlers_disconnect_by_data(view_, this);
  // Only hosts (boxes) ever hold the view.
  GtkWidget* host = gtk_widget_get_parent(GTK_WIDGET(view_));
  if (host != nullptr && GTK_IS_BOX(host)) gtk_box_remove(GTK_BOX(host), GTK_WIDGET(view_));
  g_object_unref(view_);
}

void TerminalSession::start() {
  if (started_) return;
  started_ = true;
  const auto spawned = spawnShell(view_, directory_, environment_);
  pid_ = spawned.pid;
  if (pid_ <= 0) {
    const std::string line = "Could not start " + LoginShell::path() + ": " + spawned.failure + "\r\n";
    vte_terminal_feed(view_, line.data(), static_cast<gssize>(line.size()));
  }
  isAlive_.set(pid_ > 0);
  ended_.set(pid_ <= 0);
}

RecentText TerminalSession::recentText(std::size_t rows) const {
  // VTE numbers the rows it reads from its first output on, while its scroll range counts from
  // the oldest row still kept: the cursor, numbered as the rows are, says where the screen is.
  long cursorColumn = 0, cursorRow = 0;
  vte_terminal_get_cursor_position(view_, &cursorColumn, &cursorRow);
  const auto range = RecentText::rowsToRead(cursorRow, vte_terminal_get_row_count(view_), rows);
  const long columns = vte_terminal_get_column_count(view_);
  std::vector<std::string> lines;
  lines.reserve(static_cast<std::size_t>(range.end - range.first));
  // Row by row: a range of rows comes back with the rows of one wrapped line joined. The last
  // column given is the first left out.
  for (long row = range.first; row < range.end; ++row) {
    char* read = vte_terminal_get_text_range(view_, row, 0, row, columns, nullptr, nullptr, nullptr);
    std::string line = read != nullptr ? read : "";
    g_free(read);
    line.erase(line.find_last_not_of(" \t\r\n") + 1);
    lines.push_back(std::move(line));
  }
  return RecentText::fromRows(range.first, std::move(lines), rows);
}

void TerminalSession::send(std::string_view text) {
  vte_terminal_feed_child(view_, text.data(), static_cast<gssize>(text.size()));
}

bool TerminalSession::hasSelection() const { return vte_terminal_get_has_selection(view_); }

void TerminalSession::copySelection() {
  if (hasSelection()) vte_terminal_copy_clipboard_format(view_, VTE_FORMAT_TEXT);
}

void TerminalSession::paste() { vte_terminal_paste_clipboard(view_); }

// On a line of its own, and without the cursor, which would wait there for keys nothing reads.
void TerminalSession::sayEnded() {
  long column = 0, row = 0;
  vte_terminal_get_cursor_position(view_, &column, &row);
  const std::string note = (column > 0 ? "\r\n" : "") + std::string(endedNote) + "\r\n\x1b[?25l";
  vte_terminal_feed(view_, note.data(), static_cast<gssize>(note.size()));
}

void TerminalSession::terminate() {
  if (!started_) return;
  stopShell();
  isAlive_.set(false);
  ended_.set(true);
}

pid_t TerminalSession::shellPID() const { return pid_ > 0 && !isReaped(pid_) ? pid_ : 0; }

void TerminalSession::stopShell() {
  const pid_t shell = shellPID();
  if (shell <= 0) return;  // never started, or already ended: nothing to signal
  const pid_t foreground = foregroundProcessGroup();
  // The view's own part of ending a child is SIGTERM to it. The view keeps its pseudo-terminal
  // (VTE 0.70 crashes on unsetting it) and shows the shell's last output.
  kill(shell, SIGTERM);
  killpg(shell, SIGHUP);
  kill(shell, SIGHUP);
  // A program in the foreground runs in a group of its own, which neither signal above reaches.
  if (foreground > 0 && foreground != shell) killpg(foreground, SIGHUP);
}

pid_t TerminalSession::foregroundProcessGroup() const {
  VtePty* pty = vte_terminal_get_pty(view_);
  if (pty == nullptr) return 0;
  const int fd = vte_pty_get_fd(pty);
  if (fd < 0) return 0;
  const pid_t group = tcgetpgrp(fd);
  return group > 0 ? group : 0;
}

bool TerminalSession::hasForegroundProgram() const {
  if (!isAlive_.get()) return false;
  const pid_t shell = shellPID();
  const pid_t group = foregroundProcessGroup();
  return shell > 0 && group > 0 && group != shell;
}

}  // namespace quor
