#include "ViewTestSupport.hpp"

#include <adwaita.h>
#include <gtk/gtk.h>
#include <gtkmm/cssprovider.h>
#include <gtkmm/init.h>
#include <gtkmm/label.h>
#include <gtkmm/native.h>
#include <gtkmm/snapshot.h>
#include <gtkmm/stylecontext.h>
#include <gtkmm/widgetpaintable.h>

#include <cstdlib>

#include "QuorCore/settings/ThemeCatalog.hpp"
#include "QuorKit/MainThread.hpp"

namespace quor::test {
namespace {

std::string colourRule(const char* name, const HexColor& colour) {
  return std::string("@define-color ") + name + " " + colour.hexString() + ";\n";
}

}  // namespace

void ViewTest::SetUpTestSuite() {
  static const bool ready = [] {
    g_setenv("GTK_A11Y", "none", TRUE);
    g_setenv("GSK_RENDERER", "cairo", FALSE);
    g_unsetenv("VTE_VERSION");
    gtk_init();
    Gtk::init_gtkmm_internals();
    adw_init();
    return true;
  }();
  (void)ready;
}

bool waitFor(const std::function<bool()>& done, int timeoutMs) { return MainThread::iterateUntil(done, timeoutMs); }

bool waitFrames(Gtk::Widget& widget, int frames) {
  int ticks = 0;
  const auto id = widget.add_tick_callback([&](const Glib::RefPtr<Gdk::FrameClock>&) {
    ++ticks;
    return true;
  });
  const bool ok = waitFor([&] { return ticks >= frames; }, 5000);
  widget.remove_tick_callback(id);
  return ok;
}

void applyTheme(ThemeID theme, bool dark) {
  static Glib::RefPtr<Gtk::CssProvider> installed;
  const Palette palette = ThemeCatalog::palette(theme, dark);
  std::string css = colourRule("quor_canvas", palette.canvas) + colourRule("quor_surface", palette.surface) +
                    colourRule("quor_fg", palette.fg) + colourRule("quor_fg2", palette.fg2) +
                    colourRule("quor_fg3", palette.fg3) + colourRule("quor_line", palette.line) +
                    colourRule("quor_accent", palette.accent) + colourRule("quor_accent_hover", palette.accentHover) +
                    colourRule("quor_accent_soft", palette.accentSoft) +
                    colourRule("quor_on_accent", palette.onAccent()) +
                    "window { background-color: @quor_canvas; color: @quor_fg; }\n";
  auto display = Gdk::Display::get_default();
  if (installed) Gtk::StyleContext::remove_provider_for_display(display, installed);
  installed = Gtk::CssProvider::create();
  installed->load_from_data(css);
  Gtk::StyleContext::add_provider_for_display(display, installed, GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
  adw_style_manager_set_color_scheme(adw_style_manager_get_default(),
                                     dark ? ADW_COLOR_SCHEME_FORCE_DARK : ADW_COLOR_SCHEME_FORCE_LIGHT);
}

bool screenshot(Gtk::Widget& widget, const std::filesystem::path& png) {
  const int width = widget.get_width();
  const int height = widget.get_height();
  if (width <= 0 || height <= 0 || !widget.get_native()) return false;
  auto paintable = Gtk::WidgetPaintable::create(widget);
  auto snapshot = Gtk::Snapshot::create();
  paintable->snapshot(snapshot, width, height);
  GskRenderNode* node = gtk_snapshot_to_node(snapshot->gobj());
  if (!node) return false;
  GskRenderer* renderer = gtk_native_get_renderer(widget.get_native()->gobj());
  graphene_rect_t viewport = GRAPHENE_RECT_INIT(0, 0, static_cast<float>(width), static_cast<float>(height));
  GdkTexture* texture = gsk_renderer_render_texture(renderer, node, &viewport);
  const bool saved = gdk_texture_save_to_png(texture, png.c_str());
  g_object_unref(texture);
  gsk_render_node_unref(node);
  return saved;
}

std::filesystem::path shotsFolder() {
  const char* folder = std::getenv("QUOR_SHOTS_DIR");
  return folder ? std::filesystem::path(folder) : std::filesystem::path();
}

Gtk::Widget* findLabel(Gtk::Widget& root, const std::string& text) {
  if (auto* label = dynamic_cast<Gtk::Label*>(&root); label && label->get_text().raw() == text) return label;
  for (auto* child = root.get_first_child(); child; child = child->get_next_sibling())
    if (auto* found = findLabel(*child, text)) return found;
  return nullptr;
}

void click(Gtk::Widget& button) { g_signal_emit_by_name(button.gobj(), "clicked"); }

}  // namespace quor::test
