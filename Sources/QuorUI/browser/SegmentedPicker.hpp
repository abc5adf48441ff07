#pragma once
#include <gtkmm.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "QuorUI/design/accessibility/RadioGroupKeys.hpp"

namespace quor {

// A row of linked toggle buttons of which at most one is on; unlike a radio group it can show
// none (a page whose tab has no segment). Setting the selection from code does not emit
// `signalPicked`, which only reports the user's choice.
class SegmentedPicker : public Gtk::Box {
 public:
  SegmentedPicker();

  // Replaces the segments only when the titles differ, so a redraw keeps the buttons.
  void setTitles(const std::vector<std::string>& titles);
  // From now on, given less width than it would like, the segments give up their side room
  // evenly, then those that no longer fit go onto a row below (large text in a narrow window);
  // a title is cut only where its segment alone is wider than the picker, and then shows whole
  // on hover. The picker is never wider than its place. It then lays its segments out itself
  // (the box's homogeneous and spacing settings no longer apply).
  void squeezeWhenNarrow();
  // The first segment of each row in `width`, from the segments' ideal widths: as many on a row
  // as fit whole, one at least.
  static std::vector<std::size_t> rowStarts(const std::vector<int>& ideal, int width, int spacing);
  // The widths of one row's segments in `width`, from their least and ideal widths: the ideal
  // plus `extra` on each side where there is room.
  static std::vector<int> squeezedWidths(const std::vector<int>& least, const std::vector<int>& ideal, int width,
                                         int spacing, int extra);
  // The titles break between words where a segment is narrower than its title (a picker whose
  // segments share its width evenly, in a narrow column).
  void wrapTitles();
  // Among other groups of options, each segment names its group, as a screen reader meets it
  // alone: "Git: Clean".
  void nameAfterGroup(std::string group);
  // A set of options a screen reader names as a whole as the focus enters it ("Appearance"),
  // its segments the radio buttons of that group, taking the keys of one (`RadioGroupKeys`).
  // Call it before the picker is shown.
  void nameAsGroup(const std::string& name);
  void setSelected(std::optional<std::size_t> index);
  // Tabs inside a tab: a segmented track with a raised segment, smaller than the page's accent
  // capsules, so the two levels never read as one.
  void setNested() { add_css_class("nested"); }
  std::optional<std::size_t> selected() const { return selected_; }
  std::size_t size() const { return buttons_.size(); }
  Gtk::ToggleButton& segment(std::size_t index) { return *buttons_.at(index); }

  sigc::signal<void(std::size_t)>& signalPicked() { return picked_; }

 private:
  void toggled(std::size_t index);
  void sync();
  void nameSegments();
  void fitTitles();
  void fitTitle(Gtk::Label& title) const;
  void keepOptions();

  std::vector<std::string> titles_;
  std::string group_;
  std::vector<std::unique_ptr<Gtk::ToggleButton>> buttons_;
  std::optional<std::size_t> selected_;
  bool syncing_ = false;
  bool wrapsTitles_ = false;
  sigc::signal<void(std::size_t)> picked_;
  std::unique_ptr<RadioGroupKeys> radioKeys_;
};

}  // namespace quor
