#pragma once
#include <gtkmm/box.h>
#include <gtkmm/image.h>
#include <gtkmm/label.h>

#include <optional>
#include <string>
#include <string_view>

namespace quor {

// The three looks of a pill: the accent fill, the soft accent fill, the fixed red.
enum class PillStyle { prominent, quiet, destructive };

// The capsule label of nearly every action: an optional symbol and the title in capitals, in
// its style's colours, read as written by screen readers. In `Pill`, and alone in menu buttons.
class PillLabel : public Gtk::Box {
 public:
  PillLabel(std::string_view title, PillStyle style = PillStyle::prominent,
            std::optional<std::string> systemImage = std::nullopt);

  void setTitle(std::string_view title);
  void setStyle(PillStyle style);
  PillStyle style() const { return style_; }
  std::string shownTitle() const { return label_.get_text(); }
  bool hasSymbol() const { return image_ != nullptr; }
  // Makes `control` (the button this label sits in) read out as this label's title, as written.
  void names(Gtk::Widget& control);
  // What a screen reader calls the control in both forms, where the title alone would not say
  // what it acts on ("Stop shop"); empty, the title.
  void nameAs(std::string name);
  // The compact form: the symbol alone, the title kept as the control's tooltip and name.
  void setCompact(bool compact);
  bool isCompact() const { return !label_.get_visible(); }
  // Off for now: faded colours that still read, for an action that waits for its input (a
  // disabled button looks the same by itself).
  void setDimmed(bool dimmed);
  bool isDimmed() const { return has_css_class("dimmed"); }

  // Pills show their titles in capitals, whatever case they are given in.
  static std::string displayTitle(std::string_view title);
  static const char* cssClass(PillStyle style);

 private:
  void nameControl();

  Gtk::Image* image_ = nullptr;
  Gtk::Label label_;
  Gtk::Widget* control_ = nullptr;
  bool tooltipIsTitle_ = false;
  std::string title_;
  std::string name_;
  PillStyle style_;
};

}  // namespace quor
