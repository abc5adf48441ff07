/*
 * Carries the keyboard focus over a rebuild by noting it as a row key, a row index and a control's
 * distance from the row's end, none of which depend on the old widgets. The order is
 * `rememberPlace` while the old rows still exist, `addRow` for the new ones from top to bottom,
 * then `restorePlace`.
 */
#include "QuorUI/shell/QuickPanelFocus.hpp"

#include <gtkmm/button.h>
#include <gtkmm/root.h>

#include <algorithm>

namespace quor {
namespace {

// The buttons of a row (or the row, a button itself), in the order Tab visits them.
void collectControls(Gtk::Widget& widget, std::vector<Gtk::Widget*>& controls) {
  if (GTK_IS_BUTTON(widget.gobj()) && widget.get_focusable()) return controls.push_back(&widget);
  for (Gtk::Widget* child = widget.get_first_child(); child; child = child->get_next_sibling())
    collectControls(*child, controls);
}

std::vector<Gtk::Widget*> controlsOf(Gtk::Widget& row) {
  std::vector<Gtk::Widget*> controls;
  collectControls(row, controls);
  return controls;
}

}  // namespace

QuickPanelFocus::QuickPanelFocus(Gtk::Widget& list, Gtk::Widget& emptyListFocus)
    : list_(list), emptyListFocus_(emptyListFocus) {}

void QuickPanelFocus::rememberPlace() {
  place_.reset();
  auto* root = list_.get_root();
  Gtk::Widget* focus = root ? root->get_focus() : nullptr;
  for (std::size_t row = 0; focus && row < rows_.size(); ++row) {
    auto& [widget, key] = rows_[row];
    if (widget->get_parent() != &list_ || !focus->is_ancestor(*widget)) continue;
    const auto controls = controlsOf(*widget);
    const auto control = std::ranges::find_if(controls, [focus](Gtk::Widget* each) {
      return each == focus || focus->is_ancestor(*each);
    });
    if (control != controls.end())
      place_ = Place{key, row, static_cast<std::size_t>(controls.end() - control - 1)};
  }
  // The pointers are not owned and would dangle once the old rows go; new indexes must also start
  // at 0.
  rows_.clear();
}

void QuickPanelFocus::addRow(Gtk::Widget& row, std::string key) { rows_.emplace_back(&row, std::move(key)); }

bool QuickPanelFocus::restorePlace() {
  if (!place_) return false;
  // Taken out as it is read, so one remembered place moves the focus at most once.
  const Place place = *std::exchange(place_, std::nullopt);
  const auto same = std::ranges::find(rows_, place.key, &std::pair<Gtk::Widget*, std::string>::second);
  Gtk::Widget* row = same != rows_.end() ? same->first
                     : rows_.empty()     ? nullptr
                                         : rows_[std::min(place.row, rows_.size() - 1)].first;
  const auto controls = row ? controlsOf(*row) : std::vector<Gtk::Widget*>{};
  // A row without focusable buttons ends here too, not just an empty list.
  if (controls.empty()) return emptyListFocus_.grab_focus();
  // With Open and Stop, Open has `fromEnd` 1; if only Run is left, min(1, 0) gives index 0, so Run
  // gets the focus.
  return controls[controls.size() - 1 - std::min(place.fromEnd, controls.size() - 1)]->grab_focus();
}

}  // namespace quor
