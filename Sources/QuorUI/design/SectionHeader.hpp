#pragma once
#include <gtkmm/box.h>
#include <gtkmm/button.h>
#include <gtkmm/label.h>

#include <functional>
#include <optional>
#include <string>

namespace quor {

// The title row of a section, with an accent text button at the end when it is given both a
// title for it and an action.
class SectionHeader : public Gtk::Box {
 public:
  SectionHeader(const std::string& title, std::optional<std::string> actionTitle = std::nullopt,
                std::function<void()> action = {});

  void setTitle(const std::string& title) { title_.set_text(title); }
  // What a screen reader calls the action button, where its title alone does not say what it
  // acts on ("Open shop" among the sections of several projects).
  void nameAction(const std::string& name);
  bool showsAction() const { return actionButton_ != nullptr; }
  static bool showsAction(const std::optional<std::string>& actionTitle, const std::function<void()>& action) {
    return actionTitle.has_value() && static_cast<bool>(action);
  }

 private:
  Gtk::Label title_;
  Gtk::Button* actionButton_ = nullptr;
  std::function<void()> action_;
};

}  // namespace quor
