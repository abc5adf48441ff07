#pragma once
#include <gtkmm.h>

#include <map>
#include <string>
#include <vector>

#include "QuorUI/app/AppModel.hpp"
#include "QuorUI/browser/FlowArrangement.hpp"
#include "QuorUI/browser/PresenceBin.hpp"
#include "QuorUI/design/Motion.hpp"
#include "QuorUI/design/MotionBin.hpp"

namespace quor {

// What the project lists are narrowed by, outside the filter popover: a removable chip per
// active value of `AppModel.filters`, wrapped into rows, then "Clear all". A chip keeps its
// identity while others come and go: new chips grow in at their place, removed ones shrink
// away at theirs, and the rest glide to their new places on one spring.
class ActiveFilterBar : public Gtk::Widget {
 public:
  explicit ActiveFilterBar(AppModel& model);
  ~ActiveFilterBar() override;

  // For tests: the titles of the chips that stand for active values, in order; how many chips
  // are on screen, counting those still leaving; pressing one; the chip of a title.
  std::vector<std::string> chipTitles() const;
  std::size_t shownChipCount() const;
  void press(std::size_t chip);
  PresenceBin* chipNamed(const std::string& title) const;
  Gtk::Button& clearAll() { return clear_; }

 protected:
  Gtk::SizeRequestMode get_request_mode_vfunc() const override;
  void measure_vfunc(Gtk::Orientation orientation, int forSize, int& minimum, int& natural, int& minimumBaseline,
                     int& naturalBaseline) const override;
  void size_allocate_vfunc(int width, int height, int baseline) override;

 private:
  struct Chip {
    std::string key;
    PresenceBin* presence;
    Gtk::Label* label;
  };
  // Where a child is drawn while the bar glides: from the place it was shown at to its new one.
  struct Glide {
    FlowPlacement from;
    FlowPlacement to;
  };

  void sync();
  // Takes the value a chip stands for out of the filters.
  void remove(const std::string& key);
  Chip makeChip(const std::string& key, const std::string& title);
  void leave(Chip chip);
  std::vector<Gtk::Widget*> stayingChildren() const;
  FlowPlacement shownPlacement(const Glide& glide) const;

  AppModel& model_;
  std::vector<Chip> chips_;
  std::vector<Chip> leaving_;
  Gtk::Button clear_{"Clear all"};
  std::map<Gtk::Widget*, Glide> glides_;
  bool glideNextLayout_ = false;
  SpringValue glide_;
};

// The header's circular filter button: the count of active filter categories on a small accent
// badge, and the filter panel in a popover below it. Face and badge press in together, the badge
// grows in and shrinks away with the count.
class HeaderFilterButton : public MotionBin {
 public:
  explicit HeaderFilterButton(AppModel& model);
  ~HeaderFilterButton() override;

  Gtk::Label& badge() { return badge_; }
  // Whether the badge stands for a count (it may still be shrinking away when not).
  bool showsBadge() const { return badgePresence_.present(); }
  PresenceBin& badgePresence() { return badgePresence_; }
  Gtk::Button& button() { return button_; }
  Gtk::Popover& popover() { return popover_; }

 private:
  void sync();
  bool placeBadge(Gtk::Widget* child, Gdk::Rectangle& allocation);

  AppModel& model_;
  Gtk::Overlay face_;
  Gtk::Button button_;
  Gtk::Label badge_;
  PresenceBin badgePresence_;
  Gtk::Popover popover_;
};

}  // namespace quor
