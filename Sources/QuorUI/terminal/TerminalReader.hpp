#pragma once
#include <gtkmm/box.h>
#include <gtkmm/label.h>
#include <gtkmm/scrolledwindow.h>
#include <gtkmm/textview.h>

#include <cstddef>
#include <functional>
#include <memory>
#include <string>

#include "QuorTerminal/RecentText.hpp"
#include "QuorTerminal/TerminalSession.hpp"

namespace quor {

// A terminal's text to read. The terminal view offers assistive technologies no text on GTK
// 4.8, so this shows its last rows in a read-only text view, which GTK 4.8 does offer them: a
// screen reader reads it line by line as its caret moves, and text can be selected and copied.
// While it shows it keeps up with the terminal, a few times a second at most, changing only
// the lines that changed, so the reader's place stays where it was. Escape goes back.
class TerminalReader : public Gtk::Box {
 public:
  // How many of the terminal's last rows it holds.
  static constexpr std::size_t rows = 1000;

  explicit TerminalReader(std::function<void()> onLeave);

  // Shows the text of `session`, read as `name`, with the caret on its last line.
  void read(std::shared_ptr<TerminalSession> session, const std::string& name);
  // Lets the session go and shows nothing.
  void stop();
  const std::shared_ptr<TerminalSession>& session() const { return session_; }
  Gtk::TextView& text() { return view_; }

 private:
  void refreshSoon();
  void refresh();
  bool keyPressed(guint keyval, guint keycode, Gdk::ModifierType state);

  std::function<void()> onLeave_;
  std::shared_ptr<TerminalSession> session_;
  RecentText shown_;
  Gtk::Label hint_;
  Gtk::ScrolledWindow scroller_;
  Gtk::TextView view_;
  sigc::connection changed_;
  sigc::connection pending_;
};

}  // namespace quor
