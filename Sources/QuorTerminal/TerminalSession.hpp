#pragma once
#include <sigc++/sigc++.h>
#include <sys/types.h>

#include <filesystem>
#include <string>
#include <string_view>

#include "QuorKit/Observable.hpp"
#include "QuorTerminal/RecentText.hpp"
#include "QuorTerminal/TerminalEnvironment.hpp"

typedef struct _VteTerminal VteTerminal;

namespace quor {

// One interactive login shell in one terminal view, opened in one folder: the unit behind a
// terminal tab. The session decides how the shell starts (once), how it ends, whether a program
// other than the shell holds the terminal, and how the title follows the shell; the view (VTE)
// draws, reads the terminal and takes the keys. The session owns its view for its whole life,
// hosts only borrow it, so screen and scroll-back survive while nothing shows them.
// Main thread only; GTK must be initialised.
class TerminalSession {
 public:
  // How many rows scroll-back and screen keep together: as many as terminals on this desktop keep.
  static constexpr long scrollbackRows = 10000;

  // `environment`: variables the shell gets besides the terminal's own (a task handed over as
  // data, which no key press could carry safely).
  explicit TerminalSession(std::filesystem::path directory, TerminalEnvironment::Variables environment = {});
  ~TerminalSession();
  TerminalSession(const TerminalSession&) = delete;
  TerminalSession& operator=(const TerminalSession&) = delete;

  const std::string& id() const { return id_; }
  const std::filesystem::path& directory() const { return directory_; }
  VteTerminal* view() const { return view_; }

  // The folder's name at first, then the last non-empty title the shell set.
  const std::string& title() const { return title_.get(); }
  sigc::signal<void()>& signalTitleChanged() { return title_.signalChanged(); }
  // True between a successful start and the end of the shell.
  bool isAlive() const { return isAlive_.get(); }
  sigc::signal<void()>& signalAliveChanged() { return isAlive_.signalChanged(); }
  // True once the shell has ended, was ended, or could not start; never before the start, while
  // the shell is still to come.
  bool hasEnded() const { return ended_.get(); }
  sigc::signal<void()>& signalEndedChanged() { return ended_.signalChanged(); }

  // The text of the last `rows` rows at most of scroll-back and screen, up to the last that
  // is not blank: what the view draws, which it does not offer assistive technologies on GTK 4.8.
  RecentText recentText(std::size_t rows) const;
  // What the terminal shows under the last output once its shell has ended, so nobody types on
  // into a terminal that takes nothing.
  static constexpr std::string_view endedNote = "The shell has ended.";
  // Each time what the terminal holds changes (output, a redraw, a scroll-back cleared).
  sigc::signal<void()>& signalContentsChanged() { return contentsChanged_; }

  // Starts the login shell in the folder; only the first call does anything. A shell that
  // cannot start leaves the session ended, with the reason written into the terminal.
  void start();
  // The bytes of `text` as if typed; nothing is added (end with "\n" to run a line).
  void send(std::string_view text);
  // The clipboard as terminals on this desktop use it: the selected text copied, and the
  // clipboard's text given to the shell as if typed (marked as pasted for a program that asks
  // for it, so a line break in it runs nothing by itself there). A middle click pastes the
  // primary selection by itself.
  bool hasSelection() const;
  void copySelection();
  void paste();
  // Ends the shell and the program in its foreground; nothing before a start.
  void terminate();

  // The shell's process id; 0 before a start and once the shell has ended.
  pid_t shellPID() const;
  // True while a program other than the shell holds the terminal.
  bool hasForegroundProgram() const;

 private:
  struct Callbacks;

  pid_t foregroundProcessGroup() const;
  void stopShell();
  void sayEnded();

  std::string id_;
  std::filesystem::path directory_;
  TerminalEnvironment::Variables environment_;
  Observable<std::string> title_;
  Observable<bool> isAlive_{false};
  Observable<bool> ended_{false};
  sigc::signal<void()> contentsChanged_;
  VteTerminal* view_;
  bool started_ = false;
  pid_t pid_ = 0;
};

}  // namespace quor
