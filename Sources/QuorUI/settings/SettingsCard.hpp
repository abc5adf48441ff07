#pragma once
#include <gtkmm/box.h>
#include <gtkmm/label.h>

#include <optional>
#include <string>

#include "QuorUI/design/CardSurface.hpp"

namespace quor {

// The titled card every settings section draws its controls in: the title, the controls on a
// card surface, and an optional explanatory line under it. Controls go into `content()`.
class SettingsCard : public Gtk::Box {
 public:
  explicit SettingsCard(const std::string& title, std::optional<std::string> footer = std::nullopt);

  Gtk::Box& content() { return content_; }
  void append(Gtk::Widget& control) { content_.append(control); }
  const Gtk::Label& title() const { return title_; }
  // None when the card has no footer.
  const Gtk::Label* footer() const { return footer_; }
  // For a card whose words follow what the session can do; the footer must exist.
  void setWords(const std::string& title, const std::string& footer);

 private:
  Gtk::Label title_;
  Gtk::Box content_{Gtk::Orientation::VERTICAL, 14};
  CardSurface surface_;
  Gtk::Label* footer_ = nullptr;
};

}  // namespace quor
