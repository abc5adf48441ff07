#pragma once
#include <gtest/gtest.h>
#include <gtkmm.h>
#include <gtkmm/init.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "QuorKit/MainThread.hpp"
#include "QuorUITests/GtkTestInit.hpp"
#include "QuorUI/design/ThemeRoot.hpp"
#include "QuorUI/design/WindowContext.hpp"

namespace quor::test {

// A window in the application's theme showing one view, as the main window would.
class BrowserWindow {
 public:
  explicit BrowserWindow(Gtk::Widget& content, int width = 1100, int height = 760,
                         AppearanceMode appearance = AppearanceMode::light, ThemeID theme = ThemeID::ember) {
    themeRoot_.apply(theme, appearance);
    WindowContext::attach(window_, themeRoot_);
    window_.set_default_size(width, height);
    window_.set_child(content);
    window_.present();
    MainThread::iterateUntil([&] { return window_.get_mapped(); }, 5000);
  }
  ~BrowserWindow() {
    window_.unset_child();
    window_.hide();
  }

  Gtk::Window& window() { return window_; }

  // Lets layout and drawing run for a few frames.
  void settle(int frames = 4) {
    int ticks = 0;
    const guint id = window_.add_tick_callback([&](const Glib::RefPtr<Gdk::FrameClock>&) {
      ++ticks;
      return true;
    });
    MainThread::iterateUntil([&] { return ticks >= frames; }, 3000);
    window_.remove_tick_callback(id);
  }

  // Renders the window into a PNG when the folder named by QUOR_BROWSER_SHOTS is given.
  void shoot(const std::string& name) { shoot(window_, name); }

  // The same for a surface of its own shown from the window, such as a popover.
  void shoot(Gtk::Widget& native, const std::string& name) {
    const char* folder = std::getenv("QUOR_BROWSER_SHOTS");
    if (!folder) return;
    settle(60);  // about a second: entrances and springs come to rest before the picture
    const int width = native.get_width(), height = native.get_height();
    auto paintable = Gtk::WidgetPaintable::create(native);
    auto snapshot = Gtk::Snapshot::create();
    paintable->snapshot(snapshot, width, height);
    GskRenderNode* node = gtk_snapshot_to_node(snapshot->gobj());
    if (!node) return;
    GskRenderer* renderer = gtk_native_get_renderer(native.get_native()->gobj());
    graphene_rect_t viewport = GRAPHENE_RECT_INIT(0, 0, static_cast<float>(width), static_cast<float>(height));
    GdkTexture* texture = gsk_renderer_render_texture(renderer, node, &viewport);
    gdk_texture_save_to_png(texture, (std::string(folder) + "/" + name + ".png").c_str());
    g_object_unref(texture);
    gsk_render_node_unref(node);
  }

 private:
  ThemeRoot themeRoot_;
  Gtk::Window window_;
};

}  // namespace quor::test
