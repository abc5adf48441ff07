#include "QuorUI/illustrations/IllustrationView.hpp"

#include "QuorCore/settings/ThemeCatalog.hpp"
#include "QuorUI/illustrations/IllustrationPainter.hpp"

namespace quor {

IllustrationView::IllustrationView(IllustrationKind kind)
    : kind_(kind), palette_(ThemeCatalog::palette(ThemeID::ember, false)) {
  set_draw_func(sigc::mem_fun(*this, &IllustrationView::onDraw));
}

void IllustrationView::setPalette(const Palette& palette) {
  if (palette == palette_) return;
  palette_ = palette;
  queue_draw();
}

void IllustrationView::onDraw(const Cairo::RefPtr<Cairo::Context>& context, int width, int height) {
  IllustrationPainter::paint(context, kind_, palette_, width, height);
}

}  // namespace quor
