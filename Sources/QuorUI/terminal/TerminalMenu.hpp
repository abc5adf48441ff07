#pragma once
#include <giomm/simpleaction.h>
#include <giomm/simpleactiongroup.h>
#include <gtkmm/popovermenu.h>
#include <sigc++/trackable.h>

#include <memory>

#include "QuorTerminal/TerminalSession.hpp"

namespace quor {

// The menu of a shown terminal, as terminals on this desktop have one: Copy, for the selected
// text, and Paste, each with its key. A secondary click on the terminal opens it where it was,
// unless the program in the terminal takes the pointer's clicks for its own; the menu keys open
// it from the keyboard (`openAtMiddle`). It lives with the host it is parented to.
class TerminalMenu : public sigc::trackable {
 public:
  TerminalMenu(Gtk::Widget& host, std::shared_ptr<TerminalSession> session);
  ~TerminalMenu();
  TerminalMenu(const TerminalMenu&) = delete;
  TerminalMenu& operator=(const TerminalMenu&) = delete;

  void open(double x, double y);
  void openAtMiddle();
  Gtk::PopoverMenu& popover() { return popover_; }

 private:
  void giveBackTheKeys();

  Gtk::Widget& host_;
  std::shared_ptr<TerminalSession> session_;
  Glib::RefPtr<Gio::SimpleActionGroup> actions_;
  Glib::RefPtr<Gio::SimpleAction> copy_;
  Gtk::PopoverMenu popover_;
};

}  // namespace quor
