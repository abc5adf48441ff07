#pragma once
#include <gtkmm/button.h>

#include <functional>
#include <optional>

#include "QuorUI/design/MotionBin.hpp"
#include "QuorUI/design/PillLabel.hpp"

namespace quor {

// The capsule button: a PillLabel that presses in while held and runs its action on a click.
// The whole capsule is the button.
class Pill : public MotionBin {
 public:
  Pill(std::string_view title, PillStyle style = PillStyle::prominent,
       std::optional<std::string> systemImage = std::nullopt, std::function<void()> action = {});

  Gtk::Button& button() { return button_; }
  PillLabel& label() { return label_; }
  void setDimmed(bool dimmed) { label_.setDimmed(dimmed); }
  // What a screen reader calls it, where its title alone would not say ("Run shop").
  Pill& nameAs(std::string name) {
    label_.nameAs(std::move(name));
    return *this;
  }
  bool isDimmed() const { return label_.isDimmed(); }
  // A double click runs the action once: its second click, within the desktop's double-click
  // time, repeats the first (Start, whose first click has emptied the task the second would
  // start).
  Pill& oncePerDoubleClick();

 private:
  Gtk::Button button_;
  PillLabel label_;
  std::function<void()> action_;
  std::optional<guint32> lastPress_;
  bool repeatedPress_ = false;
};

}  // namespace quor
