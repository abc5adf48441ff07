// Views paint a drawing rendered once per pixel size and palette; a palette change shows at once.
#include <gtest/gtest.h>
#include <gtkmm.h>
#include <gtkmm/init.h>

#include "IllustrationPixels.hpp"
#include "QuorCore/settings/ThemeCatalog.hpp"
#include "QuorKit/MainThread.hpp"
#include "QuorUI/illustrations/IllustrationCache.hpp"
#include "QuorUI/illustrations/IllustrationView.hpp"

namespace quor {
namespace {

// Both palettes come from one theme and differ only in the second argument, so the tests that swap
// them change nothing else.
const Palette lightPalette = ThemeCatalog::palette(ThemeID::ember, false);
const Palette dark = ThemeCatalog::palette(ThemeID::ember, true);

TEST(IllustrationCache, RendersEachSizeAndPaletteOnce) {
  Gtk::init_gtkmm_internals();
  IllustrationCache cache;
  // Surfaces are compared as reference-counted pointers, so equality means the very same object
  // came back, not merely equal pixels. Holding first keeps its address from being reused by a
  // later render.
  auto first = cache.surface(IllustrationKind::pin, lightPalette, 64, 64);
  EXPECT_EQ(cache.surface(IllustrationKind::pin, lightPalette, 64, 64), first);
  EXPECT_NE(cache.surface(IllustrationKind::pin, dark, 64, 64), first);
  EXPECT_NE(cache.surface(IllustrationKind::pin, lightPalette, 64, 32), first);
  EXPECT_NE(cache.surface(IllustrationKind::play, lightPalette, 64, 64), first);
  EXPECT_EQ(cache.texture(IllustrationKind::pin, lightPalette, 64, 64), cache.texture(IllustrationKind::pin, lightPalette, 64, 64));
  EXPECT_EQ(cache.texture(IllustrationKind::pin, lightPalette, 64, 64)->get_width(), 64);
}

TEST(IllustrationCache, KeepsOnlyTheMostRecentlyUsedImages) {
  IllustrationCache cache;
  auto kept = cache.surface(IllustrationKind::rocket, lightPalette, 8, 8);
  auto dropped = cache.surface(IllustrationKind::robot, lightPalette, 8, 8);
  // Adds capacity - 1 new sizes to the two images already cached, one more than fits. With a
  // capacity of 4 the sizes are 9, 10 and 11, and inserting 11 must push out the robot, by then
  // the least recently used.
  for (int size = 9; size < 9 + static_cast<int>(IllustrationCache::capacity) - 1; ++size) {
    cache.surface(IllustrationKind::rocket, lightPalette, size, size);
    // Asking for size 8 again renews it each round; without this it would be the oldest entry and
    // go first.
    cache.surface(IllustrationKind::rocket, lightPalette, 8, 8);
  }
  EXPECT_EQ(cache.size(), IllustrationCache::capacity);
  EXPECT_EQ(cache.surface(IllustrationKind::rocket, lightPalette, 8, 8), kept);
  // dropped still owns the old surface, so a different pointer proves a fresh render.
  EXPECT_NE(cache.surface(IllustrationKind::robot, lightPalette, 8, 8), dropped);
}

// Waits until the widget's frame clock has ticked twice: layout and drawing have run.
bool waitForFrames(Gtk::Widget& widget) {
  int frames = 0;
  // Tick callbacks run before layout and paint within a frame, so only the second tick shows that
  // one whole frame has finished. Returning true keeps the callback installed.
  const auto id = widget.add_tick_callback([&](const Glib::RefPtr<Gdk::FrameClock>&) { return ++frames, true; });
  const bool drawn = MainThread::iterateUntil([&] { return frames >= 2; }, 5000);
  // The callback refers to the local frames, so it must be removed before returning, even when the
  // wait timed out.
  widget.remove_tick_callback(id);
  return drawn;
}

// What the view shows, rendered the way GTK renders it.
Glib::RefPtr<Gdk::Texture> renderWidget(Gtk::Widget& widget) {
  auto snapshot = Gtk::Snapshot::create();
  Gtk::WidgetPaintable::create(widget)->snapshot(snapshot, widget.get_width(), widget.get_height());
  GskRenderNode* node = gtk_snapshot_to_node(snapshot->gobj());
  // The renderer is borrowed from the native window, so the widget must already sit in a realized
  // window.
  GskRenderer* renderer = gtk_native_get_renderer(widget.get_native()->gobj());
  // The viewport pins the texture to the widget's full area, so texture and widget coordinates
  // agree. Without it the texture would shrink to the drawn content and shift the samples.
  graphene_rect_t viewport = GRAPHENE_RECT_INIT(0, 0, float(widget.get_width()), float(widget.get_height()));
  auto texture = Glib::wrap(gsk_renderer_render_texture(renderer, node, &viewport));
  gsk_render_node_unref(node);
  return texture;
}

test::Pixel pixelOf(const Glib::RefPtr<Gdk::Texture>& texture, int x, int y) {
  auto image = Cairo::ImageSurface::create(Cairo::Surface::Format::ARGB32, texture->get_width(), texture->get_height());
  // The download writes premultiplied 32-bit pixels in the same layout as Cairo's ARGB32, using
  // the surface's own stride; mark_dirty then tells Cairo its memory changed behind its back.
  texture->download(image->get_data(), image->get_stride());
  image->mark_dirty();
  return test::pixelAt(image, x, y);
}

TEST(IllustrationView, DrawsInTheCentredSquareAndFollowsItsPalette) {
  ASSERT_TRUE(gtk_init_check()) << "no display: run GUI tests under xvfb-run";
  Gtk::init_gtkmm_internals();
  Gtk::Window window;
  IllustrationView view(IllustrationKind::telescope);
  view.set_size_request(200, 100);
  window.set_child(view);
  window.present();
  // Presenting only starts the process: mapping and size allocation arrive through the main loop,
  // and the samples below rely on a width of exactly 200.
  ASSERT_TRUE(MainThread::iterateUntil([&] { return view.get_width() == 200 && view.get_mapped(); }, 5000));
  ASSERT_TRUE(waitForFrames(view));

  // The square spans x 50...150, so the backdrop's bottom (50, 95) lands at (100, 95).
  EXPECT_TRUE(test::isOpaque(pixelOf(renderWidget(view), 100, 94), Tint::of(lightPalette.accentSoft)));
  // x 20 is left of the square's edge at 50, so the margin must stay transparent.
  EXPECT_EQ(pixelOf(renderWidget(view), 20, 50).alpha, 0);
  view.setPalette(dark);
  // The new palette reaches the screen in a later frame, so wait before sampling the same point
  // again.
  ASSERT_TRUE(waitForFrames(view));
  EXPECT_TRUE(test::isOpaque(pixelOf(renderWidget(view), 100, 94), Tint::of(dark.accentSoft)));
  // The view is a local, not a managed child, so it is detached while both objects are still
  // alive.
  window.unset_child();
  window.hide();
}

}  // namespace
}  // namespace quor
