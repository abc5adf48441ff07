#include "QuorUI/design/WindowStyler.hpp"

#include <glibmm/main.h>
#include <gtkmm/box.h>

#include <array>
#include <cmath>

#include "QuorKit/UserDefaults.hpp"

namespace quor {
namespace {

constexpr const char* dataKey = "quor-window-styler";

// The design system's surfaces: a card or a sheet is content wherever it is pressed, between
// its controls as much as on them.
constexpr std::array surfaceClasses{"card", "quor-card", "quor-modal-panel", "quor-cta", "quor-hero", "quor-inspector"};

bool hasGesture(GtkWidget* widget) {
  GListModel* controllers = gtk_widget_observe_controllers(widget);
  bool found = false;
  for (guint index = 0, count = g_list_model_get_n_items(controllers); index < count && !found; ++index) {
    GObject* controller = G_OBJECT(g_list_model_get_item(controllers, index));
    found = GTK_IS_GESTURE(controller);
    g_object_unref(controller);
  }
  g_object_unref(controllers);
  return found;
}

// What a press may be meant for: a control (a disabled one too), text, a picture, a list or any
// scrollable area, a card, or whatever takes presses of its own.
bool isContent(GtkWidget* widget) {
  if (gtk_widget_get_focusable(widget) || GTK_IS_LABEL(widget) || GTK_IS_EDITABLE(widget) ||
      GTK_IS_TEXT_VIEW(widget) || GTK_IS_IMAGE(widget) || GTK_IS_PICTURE(widget) || GTK_IS_SCROLLED_WINDOW(widget) ||
      GTK_IS_SCROLLABLE(widget))
    return true;
  for (const char* surface : surfaceClasses)
    if (gtk_widget_has_css_class(widget, surface)) return true;
  return hasGesture(widget);
}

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
  drag_->signal_drag_begin().connect(sigc::mem_fun(*this, &WindowStyler::onDragBegin));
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

bool WindowStyler::isBackgroundAt(Gtk::Window& window, double x, double y) {
  // A disabled control takes no press, and GTK would hand it to what lies under it.
  const auto flags = static_cast<GtkPickFlags>(GTK_PICK_DEFAULT | GTK_PICK_INSENSITIVE);
  GtkWidget* top = GTK_WIDGET(window.gobj());
  for (GtkWidget* widget = gtk_widget_pick(top, x, y, flags); widget && widget != top;
       widget = gtk_widget_get_parent(widget))
    if (isContent(widget)) return false;
  return true;
}

// The window's gesture sees a press after everything under it, and claims it only once the
// pointer has moved: a press elsewhere than on the bare background is never its own, or a drag
// meant to select text would move the window instead.
void WindowStyler::onDragBegin(double x, double y) {
  moving_ = false;
  handMove_.reset();
  if (!isBackgroundAt(window_, x, y)) drag_->set_state(Gtk::EventSequenceState::DENIED);
}

// A drag that starts on the bare background moves the window: the window manager moves it,
// or, where none can, the window follows the pointer until the button is let go.
void WindowStyler::onDragUpdate(double offsetX, double offsetY) {
  if (handMove_) return handMove_->follow();
  if (moving_ || std::hypot(offsetX, offsetY) < 6) return;
  double startX = 0, startY = 0;
  if (!drag_->get_start_point(startX, startY)) return;
  auto surface = window_.get_surface();
  if (!surface || !GDK_IS_TOPLEVEL(surface->gobj())) return;
  moving_ = true;
  drag_->set_state(Gtk::EventSequenceState::CLAIMED);
  if (HandMove::needed(window_)) {
    handMove_.emplace();
    handMove_->start(window_, offsetX, offsetY);
    return handMove_->follow();
  }
  double originX = 0, originY = 0;
  gtk_native_get_surface_transform(GTK_NATIVE(window_.gobj()), &originX, &originY);
  gdk_toplevel_begin_move(GDK_TOPLEVEL(surface->gobj()), drag_->get_device()->gobj(), GDK_BUTTON_PRIMARY,
                          startX + originX, startY + originY, drag_->get_current_event_time());
  drag_->reset();
}

}  // namespace quor
