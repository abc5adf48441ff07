#pragma once
#include <gtkmm.h>

#include <memory>
#include <vector>

#include "QuorUI/app/AppModel.hpp"
#include "QuorUI/browser/FlowLayout.hpp"

namespace quor {

// What the project lists are narrowed by, outside the filter popover: a removable chip per
// active value of `AppModel.filters`, wrapped into rows, then "Clear all".
class ActiveFilterBar : public FlowContainer {
 public:
  explicit ActiveFilterBar(AppModel& model);
  ~ActiveFilterBar() override;

  // For tests: the chips in order, and pressing one.
  std::vector<std::string> chipTitles() const;
  void press(std::size_t chip);
  Gtk::Button& clearAll() { return clear_; }

 private:
  void sync();
  void remove(std::size_t chip);

  AppModel& model_;
  std::vector<std::unique_ptr<Gtk::Button>> chips_;
  std::vector<std::string> titles_;
  Gtk::Button clear_{"Clear all"};
};

// The header's circular filter button: the count of active filter categories on a small accent
// badge, and the filter panel in a popover below it.
class HeaderFilterButton : public Gtk::Overlay {
 public:
  explicit HeaderFilterButton(AppModel& model);
  ~HeaderFilterButton() override;

  Gtk::Label& badge() { return badge_; }
  Gtk::Button& button() { return button_; }
  Gtk::Popover& popover() { return popover_; }

 private:
  void sync();

  AppModel& model_;
  Gtk::Button button_;
  Gtk::Label badge_;
  Gtk::Popover popover_;
};

}  // namespace quor
