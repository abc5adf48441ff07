/*
 * Shows one illustration as an image taken from the shared cache at the screen's pixel density. A
 * new palette only schedules a redraw; the next draw asks for the image in the colours then held.
 */
#include "QuorUI/illustrations/IllustrationView.hpp"

#include "QuorCore/settings/ThemeCatalog.hpp"
#include "QuorUI/illustrations/IllustrationCache.hpp"

namespace quor {

IllustrationView::IllustrationView(IllustrationKind kind)
    : kind_(kind), palette_(ThemeCatalog::palette(ThemeID::ember, false)) {
  // Decoration only: screen readers skip it.
  gtk_accessible_update_state(GTK_ACCESSIBLE(gobj()), GTK_ACCESSIBLE_STATE_HIDDEN, TRUE, -1);
  set_draw_func(sigc::mem_fun(*this, &IllustrationView::onDraw));
}

void IllustrationView::setPalette(const Palette& palette) {
  if (palette == palette_) return;
  palette_ = palette;
  queue_draw();
}

void IllustrationView::onDraw(const Cairo::RefPtr<Cairo::Context>& context, int width, int height) {
  if (width <= 0 || height <= 0) return;
  // With scale 2, an 84 x 84 view asks for 168 x 168 pixels, and scaling by 1/2 below maps them
  // one to one onto the screen.
  const int scale = get_scale_factor();
  auto image = IllustrationCache::shared().surface(kind_, palette_, width * scale, height * scale);
  context->save();
  context->scale(1.0 / scale, 1.0 / scale);
  context->set_source(image, 0, 0);
  context->paint();
  context->restore();
}

}  // namespace quor
