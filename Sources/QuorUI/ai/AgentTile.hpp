#pragma once
#include <gtkmm/box.h>
#include <gtkmm/button.h>
#include <gtkmm/image.h>
#include <gtkmm/label.h>

#include <functional>

#include "QuorCore/agents/AgentKind.hpp"
#include "QuorUI/ai/AgentLook.hpp"
#include "QuorUI/design/MotionBin.hpp"

namespace quor {

// One agent on the AI page: its symbol, name and install state, and the buttons that apply
// (sign in, copy the install command). Pressing the tile chooses the agent; the selected tile
// wears an accent border, a filled symbol and a check mark. It lifts under the pointer.
class AgentTile : public MotionBin {
 public:
  struct Actions {
    std::function<void()> choose;
    std::function<void()> signIn;
    std::function<void()> copyInstall;
  };

  AgentTile(AgentKind kind, Actions actions);

  void show(const AgentTileFacts& facts, bool selected);

  AgentKind kind() const { return kind_; }
  bool selected() const { return selected_; }
  Gtk::Button& chooseButton() { return main_; }
  Gtk::Button& signInButton() { return signIn_; }
  Gtk::Button& copyButton() { return copy_; }
  Gtk::Label& statusLabel() { return status_; }
  Gtk::Label& noticeLabel() { return notice_; }

 private:
  AgentKind kind_;
  Actions actions_;
  bool selected_ = false;
  Gtk::Box tile_{Gtk::Orientation::VERTICAL};
  Gtk::Button main_;
  Gtk::Box content_{Gtk::Orientation::VERTICAL, 8};
  Gtk::Box top_{Gtk::Orientation::HORIZONTAL};
  Gtk::Image check_;
  Gtk::Label name_;
  Gtk::Label status_;
  Gtk::Box noticeRow_{Gtk::Orientation::HORIZONTAL, 4};
  Gtk::Label notice_;
  Gtk::Box buttons_{Gtk::Orientation::HORIZONTAL, 8};
  Gtk::Button signIn_;
  Gtk::Button copy_;
};

}  // namespace quor
