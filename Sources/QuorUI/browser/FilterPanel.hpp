#pragma once
#include <gtkmm.h>

#include <memory>
#include <vector>

#include "QuorUI/app/AppModel.hpp"
#include "QuorUI/browser/FlowLayout.hpp"
#include "QuorUI/browser/RevealBin.hpp"
#include "QuorUI/browser/SegmentedPicker.hpp"
#include "QuorUI/design/MotionBin.hpp"

namespace quor {

// A selectable capsule of the filter panel: a checkmark and the accent fill while selected.
// It presses in while held; selecting opens the checkmark and turns the colours on a spring.
class FilterChip : public MotionBin {
 public:
  FilterChip(const std::string& title, bool selected, std::function<void()> action);
  bool selected() const { return selected_; }
  void setSelected(bool selected);
  std::string title() const { return label_.get_text(); }
  Gtk::Button& button() { return button_; }
  // How far the checkmark has opened, 0 to 1.
  double checkAmount() const { return check_.amount(); }

 private:
  bool selected_ = false;
  std::function<void()> action_;
  Gtk::Button button_;
  Gtk::Image checkImage_;
  RevealBin check_;
  Gtk::Label label_;
};

// The popover content that edits `AppModel.filters` in place: kinds, frameworks, the
// collections mode, the git state, running and pinned only, and "Clear all". It keeps no
// filter state: it shows the model's set after every change. It is exactly `width` wide
// whatever it holds, its height follows its content.
class FilterPanel : public Gtk::Widget {
 public:
  static constexpr int width = 420;
  static constexpr int frameworkAreaHeight = 96;

  explicit FilterPanel(AppModel& model);
  ~FilterPanel() override;

  // For tests.
  std::vector<FilterChip*> kindChips() const;
  std::vector<FilterChip*> frameworkChips() const;
  SegmentedPicker& collectionsPicker() { return collections_; }
  SegmentedPicker& gitPicker() { return git_; }
  Gtk::CheckButton& runningOnly() { return running_; }
  Gtk::CheckButton& pinnedOnly() { return pinned_; }
  Gtk::Button& clearAll() { return clear_; }
  // Whether "Clear all" stands for active filters (it may still be fading out when not).
  bool offersClearAll() const;
  std::string collectionsNote() const;
  bool showsFrameworks() const { return frameworkSection_->get_visible(); }
  Gtk::ScrolledWindow& frameworkArea() { return frameworkScroller_; }

 protected:
  Gtk::SizeRequestMode get_request_mode_vfunc() const override;
  void measure_vfunc(Gtk::Orientation orientation, int forSize, int& minimum, int& natural, int& minimumBaseline,
                     int& naturalBaseline) const override;
  void size_allocate_vfunc(int width, int height, int baseline) override;

 private:
  void fitFrameworkArea();
  void sync();
  void showClearAll(bool shown);
  void hideClearAllOnceFaded();
  void change(const std::function<void(ProjectFilterSet&)>& edit);
  Gtk::Box* section(const std::string& title, Gtk::Widget& content);
  void rebuildFrameworkChips();

  AppModel& model_;
  bool syncing_ = false;
  Gtk::Box column_{Gtk::Orientation::VERTICAL, 16};
  Gtk::Revealer clearPlace_;
  Gtk::Button clear_{"Clear all"};
  FlowContainer kinds_{6};
  FlowContainer frameworks_{6};
  Gtk::ScrolledWindow frameworkScroller_;
  Gtk::Box* frameworkSection_ = nullptr;
  SegmentedPicker collections_;
  Gtk::Stack collectionsNote_;
  SegmentedPicker git_;
  Gtk::CheckButton running_{"Running only"};
  Gtk::CheckButton pinned_{"Pinned only"};
  std::vector<std::unique_ptr<FilterChip>> kindChips_;
  std::vector<std::unique_ptr<FilterChip>> frameworkChips_;
  std::vector<std::string> frameworkNames_;
};

}  // namespace quor
