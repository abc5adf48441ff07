/*
 * Draws one page of a page change at the share of it that is shown, moved sideways or scaled about
 * the centre, and faded in both styles.
 */
#include "QuorUI/onboarding/StepTransition.hpp"

#include <gtkmm/snapshot.h>

#include <algorithm>

namespace quor {
namespace {

constexpr double smallest = 0.92;

}  // namespace

StepTransition::StepTransition(Style style) : Glib::ObjectBase("QuorStepTransition"), PageTransition(spring), style_(style) {}

void StepTransition::snapshotPage(Gtk::Widget& page, double shown, bool leaving,
                                  const Glib::RefPtr<Gtk::Snapshot>& snapshot) {
  const double opacity = std::clamp(shown, 0.0, 1.0);
  if (opacity <= 0) return;
  GtkSnapshot* canvas = snapshot->gobj();
  gtk_snapshot_save(canvas);
  if (style_ == Style::slide) {
    // Forward and back alike, the new page comes from the trailing edge.
    const bool rightToLeft = get_direction() == Gtk::TextDirection::RTL;
    // In a view 400 wide that reads left to right, an arriving page at 0.75 is drawn 100 to the
    // right and a leaving one at 0.25 is drawn 300 to the left. The unclamped share is used, so a
    // value above 1 carries the page past its place.
    const double away = (1 - shown) * get_width() * (leaving ? -1 : 1) * (rightToLeft ? -1 : 1);
    graphene_point_t offset = GRAPHENE_POINT_INIT(static_cast<float>(away), 0);
    gtk_snapshot_translate(canvas, &offset);
  } else {
    // Half shown gives a scale of 0.96; the two translations around the scaling keep the centre
    // still.
    const float scale = static_cast<float>(smallest + (1 - smallest) * opacity);
    graphene_point_t centre = GRAPHENE_POINT_INIT(get_width() / 2.0f, get_height() / 2.0f);
    graphene_point_t back = GRAPHENE_POINT_INIT(-centre.x, -centre.y);
    gtk_snapshot_translate(canvas, &centre);
    gtk_snapshot_scale(canvas, scale, scale);
    gtk_snapshot_translate(canvas, &back);
  }
  gtk_snapshot_push_opacity(canvas, opacity);
  snapshot_child(page, snapshot);
  gtk_snapshot_pop(canvas);
  gtk_snapshot_restore(canvas);
}

}  // namespace quor
