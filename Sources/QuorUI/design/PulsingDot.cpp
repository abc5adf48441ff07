/*
 * Draws a filled dot over a halo that grows and fades as phase_ runs from 0 to 1. The repeating
 * pulse_ writes phase_ and queues a redraw, and snapshot_vfunc derives the halo's radius and
 * opacity from it.
 */
#include "QuorUI/design/PulsingDot.hpp"

#include <gtkmm/snapshot.h>

#include "QuorUI/design/Motion.hpp"

namespace quor {
namespace {

// How far beyond the dot's radius the halo grows, in radii.
constexpr double haloSpread = 1.4;

void appendCircle(GtkSnapshot* snapshot, float centreX, float centreY, float radius, GdkRGBA color) {
  graphene_rect_t bounds = GRAPHENE_RECT_INIT(centreX - radius, centreY - radius, 2 * radius, 2 * radius);
  GskRoundedRect circle;
  gsk_rounded_rect_init_from_rect(&circle, &bounds, radius);
  gtk_snapshot_push_rounded_clip(snapshot, &circle);
  gtk_snapshot_append_color(snapshot, &color, &bounds);
  gtk_snapshot_pop(snapshot);
}

}  // namespace

// The step given to pulse_ is a share of the whole pulse, so the visible step in pixels is divided
// by the halo's travel. A dot of size 10 has a travel of 1.4 * 10 / 2 = 7 pixels.
PulsingDot::PulsingDot(const Gdk::RGBA& color, double size)
    : Glib::ObjectBase("QuorPulsingDot"),
      color_(color),
      size_(size),
      pulse_(
          *this, 1400, ADW_EASE_OUT_CUBIC, 0, 1, [this] { return Motion::smallestVisibleStep / haloGrowth(); },
          [this](double v) {
            phase_ = v;
            queue_draw();
          },
          MotionDrift::Cycle::repeating) {}

double PulsingDot::haloGrowth() const { return haloSpread * size_ / 2; }

void PulsingDot::setColor(const Gdk::RGBA& color) {
  color_ = color;
  queue_draw();
}

void PulsingDot::measure_vfunc(Gtk::Orientation, int, int& minimum, int& natural, int& minimumBaseline,
                               int& naturalBaseline) const {
  minimum = natural = static_cast<int>(size_ + 0.5);
  minimumBaseline = naturalBaseline = -1;
}

void PulsingDot::snapshot_vfunc(const Glib::RefPtr<Gtk::Snapshot>& snapshot) {
  const float centreX = get_width() / 2.0f, centreY = get_height() / 2.0f, radius = float(size_ / 2);
  GdkRGBA halo = *color_.gobj();
  // The halo starts at 0.35 of the colour's own alpha and reaches zero at full size, so the jump
  // back to the start of a pulse does not show.
  halo.alpha *= static_cast<float>(0.35 * (1 - phase_));
  appendCircle(snapshot->gobj(), centreX, centreY, radius * static_cast<float>(1 + haloSpread * phase_), halo);
  // Drawn last, so the dot covers the halo's middle.
  appendCircle(snapshot->gobj(), centreX, centreY, radius, *color_.gobj());
}

}  // namespace quor
