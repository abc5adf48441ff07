#pragma once
#include <gtkmm/box.h>
#include <gtkmm/button.h>
#include <gtkmm/label.h>
#include <gtkmm/scrolledwindow.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "QuorTerminal/TerminalHostView.hpp"
#include "QuorTerminal/TerminalTabs.hpp"
#include "QuorUI/design/IconButton.hpp"
#include "QuorUI/design/Pill.hpp"
#include "QuorUI/design/ThemeFollower.hpp"
#include "QuorUI/illustrations/IllustrationView.hpp"
#include "QuorUI/terminal/TerminalMenu.hpp"
#include "QuorUI/terminal/TerminalReader.hpp"
#include "QuorUI/terminal/TerminalTabChip.hpp"

namespace quor {

// The terminal view of a project or folder page: a row with one tab per open terminal of the
// whole application and a button that opens a new one in the page's folder, and below it the
// shown terminal, or an invitation to open one. It keeps no state of its own: everything
// follows the application's terminal tabs.
class TerminalPanel : public Gtk::Box {
 public:
  TerminalPanel(TerminalTabs& tabs, std::filesystem::path directory);

  // The parts the page places one under the other, and what tests look at.
  Gtk::Box& tabRow() { return row_; }
  const std::vector<std::unique_ptr<TerminalTabChip>>& chips() const { return chips_; }
  Gtk::Button& newTerminalButton() { return *plus_; }
  Gtk::Button& openTerminalButton() { return openButton_.button(); }
  Gtk::Box& emptyState() { return empty_; }
  Gtk::Label& invitationLabel() { return invitation_; }
  // The host of the shown terminal; none while the empty state shows.
  TerminalHostView* host() { return host_.get(); }
  // The shown terminal's menu; none while the empty state shows.
  TerminalMenu* menu() { return menu_.get(); }
  // The shown terminal's text to read, in its place while Ctrl+Shift+R shows it.
  TerminalReader& reader() { return reader_; }

 private:
  void buildTabRow();
  void buildEmptyState();
  void syncTabs();
  void syncShown();
  void syncTitles();
  // What a screen reader hears of the shown terminal besides its name.
  void syncDescription();
  void syncSelection();
  void openTerminal();
  // The illustration and the shown terminal take the theme's colours.
  void followTheme(const Theme& theme);
  bool terminalKey(guint keyval, guint keycode, Gdk::ModifierType state);
  bool moveFocus(GtkDirectionType direction);
  void showReader();
  void leaveReader();
  void closeReader();
  // What a screen reader calls each terminal listed, and one of them: with its shell ended,
  // saying so.
  std::vector<std::string> terminalNames() const;
  std::string terminalName(const TerminalSession& session) const;
  std::unique_ptr<TerminalTabChip> takeChip(const std::string& id);

  TerminalTabs& tabs_;
  std::filesystem::path directory_;
  Gtk::Box row_{Gtk::Orientation::HORIZONTAL, 8};
  Gtk::ScrolledWindow scroller_;
  Gtk::Box chipBox_{Gtk::Orientation::HORIZONTAL, 6};
  std::unique_ptr<IconButton> plus_;
  Gtk::Box area_{Gtk::Orientation::VERTICAL};
  Gtk::Box empty_{Gtk::Orientation::VERTICAL, 12};
  IllustrationView illustration_{IllustrationKind::terminal};
  Gtk::Label heading_;
  Gtk::Label invitation_;
  Pill openButton_;
  std::vector<std::unique_ptr<TerminalTabChip>> chips_;
  // Chips closed from their own button live on until the click is over.
  std::vector<std::unique_ptr<TerminalTabChip>> retired_;
  sigc::connection retire_;
  std::unique_ptr<TerminalHostView> host_;
  // Parented to the host: goes before it.
  std::unique_ptr<TerminalMenu> menu_;
  TerminalReader reader_;
  ThemeFollower theme_;
};

}  // namespace quor
