#include "QuorUI/window/SidebarHighlight.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

#include "QuorUI/design/layout/Children.hpp"

namespace quor {
namespace {

constexpr Motion::Spring highlightSpring{0.3, 0.8};

}  // namespace

SidebarHighlight::SidebarHighlight(Gtk::Widget& column)
    : Glib::ObjectBase("QuorSidebarHighlight"),
      column_(column),
      top_(*this, highlightSpring, 0, [this](double) { queue_allocate(); }),
      height_(*this, highlightSpring, 0, [this](double) { queue_allocate(); }),
      shown_(*this, highlightSpring, 0, [this](double v) { highlight_.set_opacity(std::clamp(v, 0.0, 1.0)); }) {
  highlight_.add_css_class("quor-sidebar-highlight");
  highlight_.set_can_target(false);
  highlight_.set_opacity(0);
  // Behind the rows: the first child is drawn first.
  highlight_.set_parent(*this);
  column_.set_parent(*this);
  // Tracked: the handler must not outlive a highlight deleted from code.
  signal_destroy().connect(sigc::mem_fun(*this, &SidebarHighlight::releaseChildren));
}

SidebarHighlight::~SidebarHighlight() {
  if (gobj()) releaseChildren();
}

void SidebarHighlight::releaseChildren() {
  unparentChildren(*this);
}

void SidebarHighlight::select(Gtk::Widget* row) {
  if (row == selected_) return;
  selected_ = row;
  moveTo(row, true);
}

std::optional<SidebarHighlight::Place> SidebarHighlight::placeOf(Gtk::Widget* row) const {
  graphene_rect_t bounds;
  auto* self = const_cast<GtkWidget*>(gobj());
  // Nothing is laid out before the sidebar is on screen, and asking for bounds would work out
  // the row's style ahead of the window's first frame, where it is worked out again.
  if (!row || !get_mapped()) return std::nullopt;
  if (!gtk_widget_compute_bounds(row->gobj(), self, &bounds) || bounds.size.height <= 0) return std::nullopt;
  return Place{bounds.origin.x, bounds.origin.y, bounds.size.width, bounds.size.height};
}

void SidebarHighlight::moveTo(Gtk::Widget* row, bool animated) {
  const auto place = placeOf(row);
  // A row not laid out yet is found at the next layout.
  unplaced_ = row && !place;
  if (!place) {
    // Nothing selected: the highlight fades where it is.
    if (animated) shown_.animateTo(0);
    else shown_.jumpTo(0);
    return;
  }
  // Coming from nowhere it fades in on the row instead of sliding from the last one.
  const bool slide = animated && shown_.value() > 0.01;
  left_ = place->left;
  width_ = place->width;
  if (slide) {
    moving_ = true;
    top_.animateTo(place->top, [this] { moving_ = false; });
    height_.animateTo(place->height);
  } else {
    top_.jumpTo(place->top);
    height_.jumpTo(place->height);
  }
  if (animated) shown_.animateTo(1);
  else shown_.jumpTo(1);
}

Gtk::SizeRequestMode SidebarHighlight::get_request_mode_vfunc() const { return column_.get_request_mode(); }

void SidebarHighlight::measure_vfunc(Gtk::Orientation orientation, int forSize, int& minimum, int& natural,
                                     int& minimumBaseline, int& naturalBaseline) const {
  column_.measure(orientation, forSize, minimum, natural, minimumBaseline, naturalBaseline);
}

void SidebarHighlight::size_allocate_vfunc(int width, int height, int baseline) {
  column_.size_allocate(Gtk::Allocation(0, 0, width, height), baseline);
  // A new layout (the first one, a resize) puts a resting highlight straight on its row.
  if (const auto place = placeOf(selected_); place && !moving_) {
    left_ = place->left;
    width_ = place->width;
    if (place->top != top_.value() || place->height != height_.value()) {
      top_.jumpTo(place->top);
      height_.jumpTo(place->height);
    }
    if (std::exchange(unplaced_, false)) shown_.jumpTo(1);
  }
  const auto round = [](double value) { return static_cast<int>(std::lround(value)); };
  highlight_.size_allocate(
      Gtk::Allocation(round(left_), round(top_.value()), round(width_), std::max(0, round(height_.value()))), -1);
}

}  // namespace quor
