/*
 * Puts widgets in real GTK windows and reads back the pixels they draw. DesignTest::SetUpTestSuite
 * has to run first, since the rest needs an initialised toolkit. A test then shows its content in
 * a ThemedWindow, lets waitFrames pass after each change, and samples a Rendering, directly or
 * through pixel, edgePixel and leastTextContrast. Key presses go through the X server with
 * xdotool, and the two Desktop classes change settings shared by the whole process until they are
 * destroyed.
 */
#include "DesignTestSupport.hpp"

#include <adwaita.h>
#include <gdk/x11/gdkx.h>
#include <gtkmm/init.h>
#include <gtkmm/snapshot.h>
#include <gtkmm/widgetpaintable.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "QuorCore/settings/HexColor.hpp"
#include "QuorKit/MainThread.hpp"

namespace quor::test {

void DesignTest::SetUpTestSuite() {
  // A static local runs its initialiser once per process, however many suites call this.
  static const bool ready = [] {
    // Both variables must be set before gtk_init. FALSE lets a GSK_RENDERER already in the
    // environment win, while GTK_A11Y is overwritten.
    g_setenv("GTK_A11Y", "none", TRUE);
    g_setenv("GSK_RENDERER", "cairo", FALSE);
    gtk_init();
    // Starting GTK through its C function skips gtkmm's own setup, which registers the C++
    // wrappers for GTK's types.
    Gtk::init_gtkmm_internals();
    adw_init();
    return true;
  }();
  (void)ready;
}

ThemedWindow::ThemedWindow(Gtk::Widget& content, int width, int height)
    : themeRoot_(std::make_unique<ThemeRoot>()) {
  context_ = &WindowContext::attach(window_, *themeRoot_);
  window_.set_default_size(width, height);
  window_.set_child(content);
  window_.present();
  waitFrames(window_);
}

ThemedWindow::~ThemedWindow() {
  // The content belongs to the test, so it is detached before the window goes. It must outlive
  // this object.
  window_.unset_child();
  window_.hide();
}

bool waitFor(const std::function<bool()>& done, int timeoutMs) { return MainThread::iterateUntil(done, timeoutMs); }

bool waitFrames(Gtk::Widget& widget, int count) {
  int frames = 0;
  // A tick callback also keeps the frame clock running, so frames are counted even when nothing in
  // the window changes.
  const guint id = widget.add_tick_callback([&](const Glib::RefPtr<Gdk::FrameClock>&) {
    ++frames;
    return true;
  });
  const bool ticked = waitFor([&] { return frames >= count; });
  // The callback refers to the local counter, so it must go before returning, after a timeout too.
  widget.remove_tick_callback(id);
  return ticked;
}

bool nearColour(const std::string& first, const std::string& second) {
  unsigned a[3], b[3];
  // The pixel readers return an empty string outside the window. That fails to parse and so
  // matches nothing, not even another empty string.
  if (std::sscanf(first.c_str(), "#%02x%02x%02x", &a[0], &a[1], &a[2]) != 3 ||
      std::sscanf(second.c_str(), "#%02x%02x%02x", &b[0], &b[1], &b[2]) != 3)
    return false;
  // Two steps per channel are allowed for rounding: #1f7a4d matches #217a4d but not #227a4d. The
  // casts keep a negative difference from wrapping round.
  for (int channel = 0; channel < 3; ++channel)
    if (std::abs(int(a[channel]) - int(b[channel])) > 2) return false;
  return true;
}

std::string edgePixel(Gtk::Widget& widget, int inset) {
  auto& root = *dynamic_cast<Gtk::Widget*>(widget.get_root());
  graphene_rect_t bounds;
  if (!gtk_widget_compute_bounds(widget.gobj(), root.gobj(), &bounds)) return "";
  // For a widget at 10, 20 that is 30 high, an inset of 6 reads the window's pixel 16, 35.
  return pixel(root, int(bounds.origin.x) + inset, int(bounds.origin.y + bounds.size.height / 2));
}

// The whole window is rendered, so translucent fills show over what is under them.
Rendering::Rendering(Gtk::Widget& anyWidgetOfTheWindow)
    : root_(*dynamic_cast<Gtk::Widget*>(anyWidgetOfTheWindow.get_root())) {
  auto snapshot = Gtk::Snapshot::create();
  Gtk::WidgetPaintable::create(root_)->snapshot(snapshot, root_.get_width(), root_.get_height());
  GskRenderNode* node = gtk_snapshot_to_node(snapshot->gobj());
  if (!node) return;
  // A fixed viewport puts the texture's first pixel at the window's top left corner. Without it
  // the texture would follow the bounds of what was drawn, and the coordinates in at() would
  // shift.
  graphene_rect_t viewport = GRAPHENE_RECT_INIT(0, 0, float(root_.get_width()), float(root_.get_height()));
  GdkTexture* texture = gsk_renderer_render_texture(gtk_native_get_renderer(root_.get_native()->gobj()), node, &viewport);
  width_ = gdk_texture_get_width(texture);
  height_ = gdk_texture_get_height(texture);
  bytes_.resize(std::size_t(width_) * height_ * 4);
  gdk_texture_download(texture, bytes_.data(), std::size_t(width_) * 4);
  g_object_unref(texture);
  gsk_render_node_unref(node);
}

std::string Rendering::at(Gtk::Widget& widget, int x, int y) const {
  graphene_point_t inWidget = GRAPHENE_POINT_INIT(float(x), float(y)), inRoot;
  if (!gtk_widget_compute_point(widget.gobj(), root_.gobj(), &inWidget, &inRoot)) return "";
  x = int(inRoot.x);
  y = int(inRoot.y);
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return "";
  // Rows are packed without padding: in a window 400 wide, pixel 3, 2 starts at byte (2 * 400 + 3)
  // * 4 = 3212.
  const unsigned char* at = &bytes_[(std::size_t(y) * width_ + x) * 4];
  char text[16];
  // The download is in Cairo's ARGB32 layout, which on a little-endian machine lies in memory as
  // blue, green, red, alpha.
  std::snprintf(text, sizeof text, "#%02x%02x%02x", at[2], at[1], at[0]);
  return text;
}

namespace {

struct Area {
  int left, top, right, bottom;
};

// A label's own text, not the rest of its box: a label stretched across a row shares its empty
// end with whatever a neighbour draws there (a button's shadow), on which no letter stands.
Area textArea(Gtk::Widget& text) {
  const Area box{0, 0, text.get_width(), text.get_height()};
  if (!GTK_IS_LABEL(text.gobj())) return box;
  GtkLabel* label = GTK_LABEL(text.gobj());
  int x = 0, y = 0;
  gtk_label_get_layout_offsets(label, &x, &y);
  PangoRectangle logical;
  pango_layout_get_pixel_extents(gtk_label_get_layout(label), nullptr, &logical);
  // The text's rectangle is clipped to the widget, as a layout can be larger than its label. Text
  // 50 wide at offset 10 in a box of 200 gives 10 to 60.
  return {std::max(box.left, x + logical.x), std::max(box.top, y + logical.y),
          std::min(box.right, x + logical.x + logical.width), std::min(box.bottom, y + logical.y + logical.height)};
}

}  // namespace

// Compares the style's text colour with the background behind it, pixel by pixel, and returns the
// worst ratio. Glyphs are not sampled, so their smoothed edges cannot lower the result.
double leastTextContrast(Gtk::Widget& text) {
  GdkRGBA colour;
  gtk_style_context_get_color(gtk_widget_get_style_context(text.gobj()), &colour);
  const double opacity = text.get_opacity();
  // Zero opacity hides the text but keeps its space; hiding the widget would let its neighbours
  // move.
  text.set_opacity(0);
  waitFrames(text);
  const Rendering behind(text);
  text.set_opacity(opacity);
  waitFrames(text);
  // A translucent colour is blended with what lies under it: 1.0 at alpha 0.5 over 0.2 gives 0.6.
  const auto over = [&colour](double text, double under) { return text * colour.alpha + under * (1 - colour.alpha); };
  // The highest contrast there is, black on white, so a measured pixel can only lower it.
  double least = 21;
  bool shows = false;
  const Area area = textArea(text);
  for (int y = area.top; y < area.bottom; ++y)
    for (int x = area.left; x < area.right; ++x) {
      const auto pixel = behind.at(text, x, y);
      if (pixel.empty()) continue;
      shows = true;
      const HexColor under(pixel);
      char drawn[16];
      std::snprintf(drawn, sizeof drawn, "#%02x%02x%02x", int(std::lround(over(colour.red, under.red()) * 255)),
                    int(std::lround(over(colour.green, under.green()) * 255)),
                    int(std::lround(over(colour.blue, under.blue()) * 255)));
      least = std::min(least, HexColor::contrast(HexColor(drawn), under));
    }
  // Zero when no pixel could be read, so a check for a minimum contrast fails instead of passing
  // on 21.
  return shows ? least : 0;
}

// Renders the whole window on each call; for many pixels, keep one Rendering and call at().
std::string pixel(Gtk::Widget& widget, int x, int y) { return Rendering(widget).at(widget, x, y); }

std::string xWindowOf(Gtk::Window& window) {
  GdkSurface* surface = window.get_surface() ? window.get_surface()->gobj() : nullptr;
  return surface ? std::to_string(gdk_x11_surface_get_xid(surface)) : "0";
}

bool pressKey(Gtk::Window& window, const std::string& key) {
  // Sent to the window itself, not to whichever window has the focus by then.
  const auto id = xWindowOf(window);
  // True means xdotool succeeded, not that the window has handled the key yet.
  return std::system(("xdotool windowfocus --sync " + id + " key --window " + id + " " + key).c_str()) == 0;
}

DesktopTextScale::DesktopTextScale(double scale) {
  GtkSettings* settings = gtk_settings_get_default();
  g_object_get(settings, "gtk-xft-dpi", &before_, nullptr);
  // The setting counts in 1024ths of a dot per inch, with 96 as normal size: a scale of 1.5 gives
  // 147456.
  g_object_set(settings, "gtk-xft-dpi", static_cast<int>(std::lround(96 * 1024 * scale)), nullptr);
}

DesktopTextScale::~DesktopTextScale() { g_object_set(gtk_settings_get_default(), "gtk-xft-dpi", before_, nullptr); }

DesktopAnimations::DesktopAnimations(bool enabled) {
  // g_object_get writes a full gboolean, which is an int, so it needs a local of that type.
  gboolean before = TRUE;
  g_object_get(gtk_settings_get_default(), "gtk-enable-animations", &before, nullptr);
  before_ = before;
  set(enabled);
}

DesktopAnimations::~DesktopAnimations() { set(before_); }

void DesktopAnimations::set(bool enabled) {
  g_object_set(gtk_settings_get_default(), "gtk-enable-animations", enabled ? TRUE : FALSE, nullptr);
}

}  // namespace quor::test
