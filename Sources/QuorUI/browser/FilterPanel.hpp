#pragma once
#include <gtkmm.h>

#include <memory>
#include <vector>

#include "QuorUI/app/AppModel.hpp"
#include "QuorUI/browser/FlowLayout.hpp"
#include "QuorUI/browser/SegmentedPicker.hpp"

namespace quor {

// A selectable capsule of the filter panel: a checkmark and the accent fill while selected.
class FilterChip : public Gtk::Button {
 public:
  FilterChip(const std::string& title, bool selected, std::function<void()> action);
  bool selected() const { return selected_; }
  void setSelected(bool selected);
  std::string title() const { return label_.get_text(); }

 private:
  bool selected_ = false;
  std::function<void()> action_;
  Gtk::Image check_;
  Gtk::Label label_;
};

// The popover content that edits `AppModel.filters` in place: kinds, frameworks, the
// collections mode, the git state, running and pinned only, and "Clear all". It keeps no
// filter state: it shows the model's set after every change.
class FilterPanel : public Gtk::Box {
 public:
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
  bool showsFrameworks() const { return frameworkSection_->get_visible(); }

 private:
  void sync();
  void change(const std::function<void(ProjectFilterSet&)>& edit);
  Gtk::Box* section(const std::string& title, Gtk::Widget& content);
  void rebuildFrameworkChips();

  AppModel& model_;
  bool syncing_ = false;
  Gtk::Button clear_{"Clear all"};
  FlowContainer kinds_{6};
  FlowContainer frameworks_{6};
  Gtk::ScrolledWindow frameworkScroller_;
  Gtk::Box* frameworkSection_ = nullptr;
  SegmentedPicker collections_;
  Gtk::Label collectionsNote_;
  SegmentedPicker git_;
  Gtk::CheckButton running_{"Running only"};
  Gtk::CheckButton pinned_{"Pinned only"};
  std::vector<std::unique_ptr<FilterChip>> kindChips_;
  std::vector<std::unique_ptr<FilterChip>> frameworkChips_;
  std::vector<std::string> frameworkNames_;
};

}  // namespace quor
