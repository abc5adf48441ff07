#pragma once
#include <gtkmm.h>

#include <functional>
#include <memory>

#include "QuorKit/Task.hpp"
#include "QuorUI/design/WeakWidget.hpp"
#include "QuorUI/shell/QuitConfirmation.hpp"

namespace quor {

class ProcessManager;
class TerminalTabs;

// The one gate every quit passes: Ctrl+Q, the quick panel's and the tray menu's Quit, the end
// of the session and SIGTERM/SIGINT/SIGHUP/SIGQUIT. With nothing running it closes the terminals
// (each shell's session is hung up; what the user set apart from a terminal lives on) and quits
// at once. Otherwise a user's quit asks first, in
// libadwaita's message dialog ("Cancel", "Keep Running in Tray" (in the background where no tray
// shows), and "Stop and Quit" marked as the answer that stops work; Return stops, Escape
// cancels); the session's end and a signal cannot ask and stop everything before quitting.
// Stopping asks every service (with its process group) and every agent run to stop at once, so
// the quit waits one grace in all, and closes the terminals; it republishes the widget
// snapshot once the services have stopped. On every way out, outside programs still running
// (git, a clone, a device tool) are ended with their groups before the quit, which always comes.
// (An end that leaves no main loop to do this, the display's, a crash or a kill, has its last
// resorts: `DisplayLoss`, `LaunchWatcher`.) Main thread.
class QuitGuard : public sigc::trackable {
 public:
  enum class Path { user, sessionEnd, signal };

  // What the guard stops and how it leaves. `processes` is required; the rest may be empty.
  struct Work {
    ProcessManager* processes = nullptr;
    TerminalTabs* terminals = nullptr;
    std::function<int()> workingAgents;
    std::function<Task<void>()> stopAllAgents;
    std::function<void()> publishSnapshot;
    std::function<void()> quit;
    std::function<void()> closeWindows;
    // The window the question is shown over, and that takes the keyboard back when it is
    // cancelled (none: a window of its own).
    std::function<Gtk::Window*()> dialogParent;
    // Whether a tray shows Brantic's icon, for keeping running to go to (none: it does).
    std::function<bool()> trayShown;
  };

  explicit QuitGuard(Work work);
  ~QuitGuard();
  QuitGuard(const QuitGuard&) = delete;
  QuitGuard& operator=(const QuitGuard&) = delete;

  void request(Path path);
  // SIGTERM, SIGINT, SIGHUP (unless ignored from the start, as under nohup) and SIGQUIT become
  // `request(Path::signal)` from the main loop.
  void watchSignals();

  QuitFacts facts() const;
  bool isStopping() const { return stopping_; }
  // The open question, an `AdwMessageDialog`, if any (for tests, which answer it as a click would).
  GtkWidget* question() const { return question_; }

 private:
  void ask(const QuitFacts& facts);
  static void onResponse(GtkWidget* question, const char* response, gpointer guard);
  void answer(QuitChoice choice);
  void dropQuestion();
  Task<void> stopEverythingAndQuit();
  Task<void> stopAgents();
  void closeTerminals();
  Task<void> endOutsideToolsAndQuit();
  void finish();

  Work work_;
  GtkWidget* question_ = nullptr;
  WeakWidget asker_;
  bool stopping_ = false;
  unsigned termSource_ = 0;
  unsigned intSource_ = 0;
  unsigned hangUpSource_ = 0;
  bool watchesQuit_ = false;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace quor
