#pragma once
#include <gtkmm/box.h>
#include <gtkmm/button.h>
#include <gtkmm/image.h>
#include <gtkmm/label.h>

#include <functional>
#include <memory>

#include "QuorTerminal/TerminalSession.hpp"

namespace quor {

// One tab of the terminal panel: a title in a capsule (the panel's, which follows the shell's
// and tells tabs of one title apart), with its own close button. A click anywhere else on the
// capsule selects it.
class TerminalTabChip : public Gtk::Box {
 public:
  TerminalTabChip(std::shared_ptr<TerminalSession> session, std::function<void()> onSelect,
                  std::function<void()> onClose);

  const std::shared_ptr<TerminalSession>& session() const { return session_; }
  void setSelected(bool selected);
  // The tab's title, which also names its close button: every tab has one.
  void setTitle(const std::string& title);
  bool isSelected() const { return has_css_class("selected"); }
  Gtk::Label& titleLabel() { return title_; }
  Gtk::Button& closeButton() { return close_; }
  // What a click on the capsule outside its close button does.
  void select() { onSelect_(); }

 private:
  void onReleased(unsigned button, double x, double y);

  std::shared_ptr<TerminalSession> session_;
  std::function<void()> onSelect_;
  std::function<void()> onClose_;
  Gtk::Image symbol_;
  Gtk::Label title_;
  Gtk::Button close_;
};

}  // namespace quor
