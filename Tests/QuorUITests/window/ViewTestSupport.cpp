/*
 * Sets up GTK and libadwaita for tests that build real widgets, then waits on, searches, clicks
 * and photographs those widgets. Waiting goes through MainThread::iterateUntil, which runs the
 * main loop, so frame ticks and other callbacks arrive while a test waits. Widgets are found by
 * walking the tree from a root the test supplies.
 */
#include "ViewTestSupport.hpp"

#include <adwaita.h>
#include <gtk/gtk.h>
#include <gtkmm/init.h>
#include <gtkmm/label.h>
#include <gtkmm/native.h>
#include <gtkmm/snapshot.h>
#include <gtkmm/widgetpaintable.h>

#include <cstdlib>

#include "QuorKit/MainThread.hpp"

namespace quor::test {

void ViewTest::SetUpTestSuite() {
  static const bool ready = [] {
    // The environment must be settled before gtk_init(), which reads it. TRUE replaces a value the
    // run has set; FALSE keeps it, so a run can still choose another renderer.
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

bool waitUntil(const std::function<bool()>& done, int timeoutMs) { return MainThread::iterateUntil(done, timeoutMs); }

bool waitForFrames(Gtk::Widget& widget, int frames) {
  int ticks = 0;
  // The callback returns true to be called again on the next frame. It holds a reference to the
  // local `ticks`, so it must be removed before this function returns, on a timeout too.
  const auto id = widget.add_tick_callback([&](const Glib::RefPtr<Gdk::FrameClock>&) {
    ++ticks;
    return true;
  });
  const bool ok = waitUntil([&] { return ticks >= frames; }, 5000);
  widget.remove_tick_callback(id);
  return ok;
}

bool screenshot(Gtk::Widget& widget, const std::filesystem::path& png) {
  const int width = widget.get_width();
  const int height = widget.get_height();
  // A widget with no size yet, or in no window, has nothing to draw and no renderer to borrow.
  if (width <= 0 || height <= 0 || !widget.get_native()) return false;
  auto paintable = Gtk::WidgetPaintable::create(widget);
  auto snapshot = Gtk::Snapshot::create();
  paintable->snapshot(snapshot, width, height);
  GskRenderNode* node = gtk_snapshot_to_node(snapshot->gobj());
  // A snapshot in which nothing was drawn gives no node.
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

// The handler keeps the address of count_, so the object can't be copied and must take the handler
// away when it goes.
GtkCriticals::GtkCriticals()
    : handler_(g_log_set_handler(
          "Gtk", G_LOG_LEVEL_CRITICAL,
          [](const gchar*, GLogLevelFlags, const gchar*, gpointer count) { ++*static_cast<int*>(count); }, &count_)) {}

GtkCriticals::~GtkCriticals() { g_log_remove_handler("Gtk", handler_); }

}  // namespace quor::test
