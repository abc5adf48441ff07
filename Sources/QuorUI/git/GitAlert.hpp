#pragma once
#include <gtkmm/box.h>
#include <gtkmm/button.h>
#include <gtkmm/entry.h>
#include <gtkmm/label.h>

#include <functional>
#include <optional>
#include <string>

namespace quor {

// A short question on the window's modal layer (GTK 4.8 has no alert dialog of its own): a
// title, an optional message, an optional text field, "Cancel" and one action. Either button
// closes the layer; Escape closes it as "Cancel" does. The action gets the field's text, unless
// the field's check finds something wrong with it: then the alert stays as it is, with the text
// typed, and says what is wrong under the field and to a screen reader on the field, until the
// text is right.
class GitAlert : public Gtk::Box {
 public:
  enum class Style { prominent, destructive };
  struct Content {
    std::string title;
    std::string message;                     // empty: none
    std::optional<std::string> placeholder;  // a text field with this placeholder
    std::string actionTitle;
    Style style = Style::prominent;
    // What is wrong with the field's text, in a sentence; none when the action may have it.
    std::function<std::optional<std::string>(const std::string&)> check = {};
  };

  GitAlert(Content content, std::function<void(const std::string& text)> action);

  Gtk::Label& title() { return title_; }
  Gtk::Entry& field() { return field_; }
  Gtk::Label& problem() { return problem_; }
  Gtk::Button& cancelButton() { return cancel_; }
  Gtk::Button& actionButton() { return action_; }

 private:
  void act();
  // Shows what is wrong with `text`; whether anything is.
  bool showProblem(const std::string& text);

  std::function<void(const std::string&)> onAction_;
  std::function<std::optional<std::string>(const std::string&)> check_;
  Gtk::Label title_;
  Gtk::Label message_;
  Gtk::Entry field_;
  Gtk::Label problem_;
  Gtk::Box buttons_{Gtk::Orientation::HORIZONTAL, 8};
  Gtk::Button cancel_{"Cancel"};
  Gtk::Button action_;
};

}  // namespace quor
