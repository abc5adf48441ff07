#pragma once
#include <gtkmm/box.h>
#include <gtkmm/button.h>

#include <string>
#include <vector>

#include "QuorUI/app/AppModel.hpp"
#include "QuorUI/onboarding/FixedSizeBin.hpp"
#include "QuorUI/design/Pill.hpp"
#include "QuorUI/design/ThemeFollower.hpp"
#include "QuorUI/illustrations/IllustrationView.hpp"

namespace quor {

// A short guide to putting the widgets of the `brantic-widgets` program on the desktop, in
// three numbered steps, and the user's confirmation that they did. It writes one setting.
class WidgetsHowToSheet : public FixedSizeBin {
 public:
  explicit WidgetsHowToSheet(AppModel& model);

  static constexpr const char* title = "Add widgets to your desktop";
  static const std::vector<std::string>& steps();

  Gtk::Button& closeButton() { return close_; }
  Pill& addedPill() { return added_; }

 private:
  Gtk::Widget& step(int number, const std::string& text);

  AppModel& model_;
  Gtk::Box column_{Gtk::Orientation::VERTICAL, 16};
  IllustrationView illustration_{IllustrationKind::widgets};
  Gtk::Button close_{"Close"};
  Pill added_;
  ThemeFollower theme_;
};

}  // namespace quor
