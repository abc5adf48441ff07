#include "QuorUI/design/WindowStyler.hpp"

#include <glibmm/main.h>
#include <gtkmm/box.h>

#include <cmath>

#include "QuorKit/UserDefaults.hpp"

namespace quor {
namespace {

constexpr const char* dataKey = "quor-window-styler";

void destroyStyler(gpointer styler) { delete static_cast<WindowStyler*>(styler); }

}  // namespace

WindowStyler& WindowStyler::style(Gtk::Window& window, WindowContext& context) {
  if (auto* styled = static_cast<WindowStyler*>(g_object_get_data(G_OBJECT(window.gobj()), dataKey)))
    return *styled;
  auto* styler = new WindowStyler(window, context);
  g_object_set_data_full(G_OBJECT(window.gobj()), dataKey, styler, &destroyStyler);
  return *styler;
}

WindowStyler::WindowStyler(Gtk::Window& window, WindowContext& context) : window_(window), context_(context) {
  // An empty title bar: no title, no separator, the content runs to the top edge.
  auto* titlebar = Gtk::make_managed<Gtk::Box>();
  titlebar->set_visible(false);
  window_.set_titlebar(*titlebar);
  window_.add_css_class("quor-chromeless");

  drag_ = Gtk::GestureDrag::create();
  drag_->set_button(GDK_BUTTON_PRIMARY);
  drag_->signal_drag_begin().connect(sigc::track_object([this](double, double) { moving_ = false; }, *this));
  drag_->signal_drag_update().connect(sigc::mem_fun(*this, &WindowStyler::onDragUpdate));
  window_.add_controller(drag_);

  window_.property_fullscreened().signal_changed().connect(sigc::mem_fun(*this, &WindowStyler::onFullscreenedChanged));
  if (window_.is_fullscreen()) context_.windowIsFullScreen.set(true);

  if (UserDefaults::boolean("QuorFullScreen"))
    fullScreenStep_ = Glib::signal_timeout().connect(sigc::track_object(
        [this] {
          enterFullScreenIfAsked();
          return false;
        },
        *this),
        1000);
}

void WindowStyler::onFullscreenedChanged() { context_.windowIsFullScreen.set(window_.is_fullscreen()); }

void WindowStyler::enterFullScreenIfAsked() {
  if (!shouldEnterFullScreen(true, window_.is_fullscreen())) return;
  ++fullScreenRequests_;
  window_.fullscreen();
}

// A drag that starts on a background area (no control claimed the press) moves the window.
void WindowStyler::onDragUpdate(double offsetX, double offsetY) {
  if (moving_ || std::hypot(offsetX, offsetY) < 6) return;
  double startX = 0, startY = 0;
  if (!drag_->get_start_point(startX, startY)) return;
  auto surface = window_.get_surface();
  if (!surface || !GDK_IS_TOPLEVEL(surface->gobj())) return;
  moving_ = true;
  double originX = 0, originY = 0;
  gtk_native_get_surface_transform(GTK_NATIVE(window_.gobj()), &originX, &originY);
  drag_->set_state(Gtk::EventSequenceState::CLAIMED);
  gdk_toplevel_begin_move(GDK_TOPLEVEL(surface->gobj()), drag_->get_device()->gobj(), GDK_BUTTON_PRIMARY,
                          startX + originX, startY + originY, drag_->get_current_event_time());
  drag_->reset();
}

}  // namespace quor
