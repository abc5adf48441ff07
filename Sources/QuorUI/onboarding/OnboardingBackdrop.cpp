/*
 * Paints a themed background: the stored theme gives the colours and each glow's opacity, and a
 * theme change replaces it and queues a redraw. Glow centres are worked out from the widget's
 * current size at each draw, so they keep their offsets from the middle after a resize.
 */
#include "QuorUI/onboarding/OnboardingBackdrop.hpp"

#include <gtkmm/snapshot.h>

#include <array>

namespace quor {

OnboardingBackdrop::Glow OnboardingBackdrop::firstGlow(bool dark) { return {-300, -200, 520, 110, dark ? 0.22 : 0.16}; }

OnboardingBackdrop::Glow OnboardingBackdrop::secondGlow(bool dark) { return {320, 220, 420, 100, dark ? 0.14 : 0.10}; }

OnboardingBackdrop::OnboardingBackdrop()
    : Glib::ObjectBase("QuorOnboardingBackdrop"), follower_(*this, [this](const Theme& theme) {
        theme_ = theme;
        queue_draw();
      }) {
  set_hexpand(true);
  set_vexpand(true);
  // Pointer events pass through to whatever lies beneath.
  set_can_target(false);
}

void OnboardingBackdrop::snapshot_vfunc(const Glib::RefPtr<Gtk::Snapshot>& snapshot) {
  const GdkRGBA canvas = *theme_.canvas().gobj();
  graphene_rect_t all = GRAPHENE_RECT_INIT(0, 0, static_cast<float>(get_width()), static_cast<float>(get_height()));
  // Goes first, since later nodes are painted over earlier ones.
  gtk_snapshot_append_color(snapshot->gobj(), &canvas, &all);
  appendGlow(snapshot, firstGlow(theme_.dark));
  appendGlow(snapshot, secondGlow(theme_.dark));
}

void OnboardingBackdrop::appendGlow(const Glib::RefPtr<Gtk::Snapshot>& snapshot, const Glow& glow) {
  // A disc blurred by `blur` keeps its full colour well inside its edge, is half as strong at
  // the edge and fades out about `blur` beyond it.
  const float radius = static_cast<float>(glow.diameter / 2 + glow.blur);
  // For the first glow the radius is 260 + 110 = 370, so inner is 150 / 370, about 0.41, and edge
  // 260 / 370, about 0.70. Stop offsets must ascend, so blur has to stay between 0 and half the
  // diameter.
  const float inner = static_cast<float>((glow.diameter / 2 - glow.blur) / radius);
  const float edge = static_cast<float>(glow.diameter / 2 / radius);
  GdkRGBA accent = *theme_.accent().gobj();
  // The strength scales the glow's opacity, which replaces the accent's own alpha.
  const auto at = [&](float offset, double strength) {
    GdkRGBA colour = accent;
    colour.alpha = static_cast<float>(glow.opacity * strength);
    return GskColorStop{offset, colour};
  };
  const std::array<GskColorStop, 4> stops{at(0, 1), at(inner, 0.95), at(edge, 0.5), at(1, 0)};
  const graphene_point_t centre =
      GRAPHENE_POINT_INIT(static_cast<float>(get_width() / 2.0 + glow.dx), static_cast<float>(get_height() / 2.0 + glow.dy));
  graphene_rect_t bounds = GRAPHENE_RECT_INIT(centre.x - radius, centre.y - radius, 2 * radius, 2 * radius);
  gtk_snapshot_append_radial_gradient(snapshot->gobj(), &bounds, &centre, radius, radius, 0, 1, stops.data(),
                                      stops.size());
}

}  // namespace quor
