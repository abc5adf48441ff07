#pragma once
#include <gtkmm/box.h>
#include <gtkmm/label.h>
#include <gtkmm/switch.h>

#include <functional>
#include <optional>
#include <string>

#include "QuorUI/design/Pill.hpp"

namespace quor {

// The small building blocks the settings sections share.
namespace SettingsControls {

// A left-aligned, wrapping label with the given style class.
Gtk::Label& label(const std::string& text, const char* cssClass);
// Makes `label` a small red line that stays hidden until it has something to say.
void errorLine(Gtk::Label& label);

// A pill whose button is named `title`, or `spoken` where the title alone says too little
// ("Sign in" to which agent).
Pill& pill(const std::string& title, PillStyle style, std::function<void()> action,
           const std::optional<std::string>& spoken = std::nullopt);

// A row that puts `leading` first and `trailing` at the far end, or, where the row is too narrow
// for both, `trailing` under `leading`: too narrow means `leading` would get less than `room`,
// or than its whole width on one line where `room` is 0.
Gtk::Widget& spreadRow(Gtk::Widget& leading, Gtk::Widget& trailing, int room = 0);

}  // namespace SettingsControls

// A titled line of a card with a switch at its end. The switch always shows what `read` gives:
// a flip only asks `write` for the change and then shows `read` again, so a refused change
// (a login item the desktop would not take, notifications it blocks) flips straight back, and
// a change that finishes later shows once the owner calls `sync()`.
class SwitchRow : public Gtk::Box {
 public:
  SwitchRow(const std::string& title, std::function<bool()> read, std::function<void(bool)> write);

  void sync();
  // What a screen reader calls the switch, where the title alone does not say what it turns
  // on (a project's name).
  SwitchRow& nameAs(const std::string& name);
  Gtk::Switch& control() { return switch_; }
  const Gtk::Label& title() const { return title_; }

 private:
  bool onStateSet(bool on);

  Gtk::Label title_;
  Gtk::Switch switch_;
  std::function<bool()> read_;
  std::function<void(bool)> write_;
  bool syncing_ = false;
};

}  // namespace quor
