/*
 * Draws a row of page marks from one animated position, which may lie between two indexes.
 * setCurrent sends the spring towards the new index, and the spring's callback queues a redraw.
 * The drawing then turns a mark's distance from the position into an emphasis, which sets both its
 * width and its colour, so the two stay in step.
 */
#include "QuorUI/onboarding/StepIndicator.hpp"

#include <gtkmm/snapshot.h>

#include <algorithm>
#include <cmath>

#include "QuorUI/onboarding/StepTransition.hpp"

namespace quor {

StepIndicator::StepIndicator(int count)
    : Glib::ObjectBase("QuorStepIndicator"),
      count_(count),
      position_(*this, StepTransition::spring, 0, [this](double) { queue_draw(); }),
      follower_(*this, [this](const Theme& theme) {
        theme_ = theme;
        queue_draw();
      }) {
  set_halign(Gtk::Align::CENTER);
}

void StepIndicator::setCurrent(int index) {
  if (index == current_) return;
  current_ = index;
  position_.animateTo(index);
}

// Falls in a straight line with distance: at position 1.25 mark 1 gets 0.75, mark 2 gets 0.25 and
// the others 0. Without the clamp a mark further than 1 away would go negative and shrink below
// its resting width.
double StepIndicator::emphasis(int index) const {
  return std::clamp(1 - std::abs(position_.value() - index), 0.0, 1.0);
}

double StepIndicator::markWidth(int index) const { return markSide + (currentWidth - markSide) * emphasis(index); }

void StepIndicator::measure_vfunc(Gtk::Orientation orientation, int, int& minimum, int& natural, int& minimumBaseline,
                                  int& naturalBaseline) const {
  // Room for one stretched mark and the others at rest: three marks need 2 × (7 + 7) + 22 = 50.
  // Between two neighbours the emphases add up to 1, so the row keeps this width while the stretch
  // moves over.
  const double width = (count_ - 1) * (markSide + spacing) + currentWidth;
  minimum = natural = static_cast<int>(std::ceil(orientation == Gtk::Orientation::HORIZONTAL ? width : markSide));
  minimumBaseline = naturalBaseline = -1;
}

void StepIndicator::snapshot_vfunc(const Glib::RefPtr<Gtk::Snapshot>& snapshot) {
  // A step not shown is drawn in the tertiary text colour, which stands at least 3:1 from the
  // card in every theme: the divider's colour left the marks hard to see.
  const Gdk::RGBA idle = theme_.fg3();
  const Gdk::RGBA accent = theme_.accent();
  float x = static_cast<float>((get_width() - ((count_ - 1) * (markSide + spacing) + currentWidth)) / 2);
  const float y = static_cast<float>((get_height() - markSide) / 2);
  for (int index = 0; index < count_; ++index) {
    const double amount = emphasis(index);
    const auto mix = [&](double from, double to) { return static_cast<float>(from + (to - from) * amount); };
    const GdkRGBA colour{mix(idle.get_red(), accent.get_red()), mix(idle.get_green(), accent.get_green()),
                         mix(idle.get_blue(), accent.get_blue()), 1};
    const float width = static_cast<float>(markWidth(index));
    graphene_rect_t bounds = GRAPHENE_RECT_INIT(x, y, width, static_cast<float>(markSide));
    GskRoundedRect capsule;
    gsk_rounded_rect_init_from_rect(&capsule, &bounds, static_cast<float>(markSide / 2));
    gtk_snapshot_push_rounded_clip(snapshot->gobj(), &capsule);
    gtk_snapshot_append_color(snapshot->gobj(), &colour, &bounds);
    gtk_snapshot_pop(snapshot->gobj());
    x += width + static_cast<float>(spacing);
  }
}

}  // namespace quor
