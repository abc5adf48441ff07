#include "QuorUI/design/accessibility/FocusRing.hpp"
#include "QuorUI/shell/QuickPanelWindow.hpp"

#include <gdk/gdkkeysyms.h>
#include <gtkmm/shortcutcontroller.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <gdk/x11/gdkx.h>

#include <gtkmm/box.h>

#include <algorithm>
#include <cmath>

namespace quor {
namespace {

constexpr auto focusLossGrace = std::chrono::milliseconds(300);

void setAtomProperty(Display* display, ::Window window, const char* property, const char* value) {
  Atom atom = XInternAtom(display, value, False);
  XChangeProperty(display, window, XInternAtom(display, property, False), XA_ATOM, 32, PropModeReplace,
                  reinterpret_cast<unsigned char*>(&atom), 1);
}

// Kept above, out of the taskbar, at a position of our choosing (GDK has no call for these).
void moveX11Surface(GdkSurface* surface, int x, int y) {
  Display* xdisplay = gdk_x11_display_get_xdisplay(gdk_surface_get_display(surface));
  const ::Window window = gdk_x11_surface_get_xid(surface);
  setAtomProperty(xdisplay, window, "_NET_WM_WINDOW_TYPE", "_NET_WM_WINDOW_TYPE_UTILITY");
  setAtomProperty(xdisplay, window, "_NET_WM_STATE", "_NET_WM_STATE_ABOVE");
  gdk_x11_surface_set_skip_taskbar_hint(surface, TRUE);
  gdk_x11_surface_set_skip_pager_hint(surface, TRUE);
  // GDK works in logical pixels, X11 in device pixels.
  const int scale = gdk_surface_get_scale_factor(surface);
  XSizeHints hints{};
  hints.flags = PPosition | USPosition;
  hints.x = x * scale;
  hints.y = y * scale;
  XSetWMNormalHints(xdisplay, window, &hints);
  XMoveWindow(xdisplay, window, hints.x, hints.y);
  XFlush(xdisplay);
}

// Whether X gives the window's keys to it. While the hot key is held its grab takes the keys,
// and GTK counts no window active; X still names the window they go back to.
bool holdsX11Focus(Gtk::Window& window) {
  auto surface = window.get_surface();
  if (!surface || !GDK_IS_X11_SURFACE(surface->gobj())) return false;
  ::Window focus = None;
  int revertTo = 0;
  XGetInputFocus(gdk_x11_display_get_xdisplay(gdk_surface_get_display(surface->gobj())), &focus, &revertTo);
  return focus == gdk_x11_surface_get_xid(surface->gobj());
}

Gtk::Window* windowWithTheKeyboard(Gtk::Window& panel) {
  for (auto* window : Gtk::Window::list_toplevels())
    if (window != &panel && window->get_visible() && (window->is_active() || holdsX11Focus(*window))) return window;
  return nullptr;
}

}  // namespace

QuickPanelWindow::QuickPanelWindow() {
  // A window of its own that comes and goes over others, as a dialog does; left a plain window
  // without a title bar, GTK 4.8 tells assistive technologies of a filler, not of a window.
  g_object_set(gobj(), "accessible-role", GTK_ACCESSIBLE_ROLE_DIALOG, nullptr);
  set_title("Brantic");
  FocusRing::keepWhileTyping(*this);
  // A title bar of no size makes the window draw its own edge: rounded corners and a shadow
  // where a compositor runs, a hairline where none does. An undecorated window has neither and
  // melts into a light window below it.
  auto* noTitleBar = Gtk::make_managed<Gtk::Box>();
  noTitleBar->set_visible(false);
  set_titlebar(*noTitleBar);
  set_resizable(false);
  add_css_class("quick-panel");
  property_is_active().signal_changed().connect(sigc::mem_fun(*this, &QuickPanelWindow::onActiveChanged));
  // Escape puts the panel away, as a click elsewhere does.
  auto keys = Gtk::ShortcutController::create();
  keys->add_shortcut(Gtk::Shortcut::create(Gtk::KeyvalTrigger::create(GDK_KEY_Escape),
                                           Gtk::CallbackAction::create(sigc::track_object(
                                               [this](Gtk::Widget&, const Glib::VariantBase&) {
                                                 putAway();
                                                 return true;
                                               },
                                               *this))));
  add_controller(keys);
  signal_realize().connect(sigc::mem_fun(*this, &QuickPanelWindow::followSize));
}

void QuickPanelWindow::followSize() {
  // A row that starts running grows the panel while it is shown; placed again, it stays on
  // screen instead of growing past the edge its corner was placed against.
  get_surface()->signal_layout().connect(sigc::track_object(
      [this](int, int) {
        const Size size = panelSize();
        if (get_visible() && size != placedSize_) placeOnX11(size);
      },
      *this));
}

QuickPanelWindow::Point QuickPanelWindow::placement(const Gdk::Rectangle& area, int width, int height,
                                                   std::optional<Point> anchor) {
  const int right = area.get_x() + area.get_width();
  const int bottom = area.get_y() + area.get_height();
  if (!anchor) return {right - width - rightInset, area.get_y() + topInset};
  const auto [ax, ay] = *anchor;
  const int x = std::clamp(ax - width / 2, area.get_x() + rightInset, std::max(area.get_x(), right - width - rightInset));
  const bool fromTop = ay < area.get_y() + area.get_height() / 2;
  const int y = fromTop ? std::max(ay, area.get_y() + topInset) : std::min(ay, bottom - topInset) - height;
  return {x, std::max(area.get_y(), y)};
}

QuickPanelWindow::Size QuickPanelWindow::panelSize() {
  if (!get_child()) return {360, 400};
  int minimum = 0, width = 0, height = 0, ignored = 0;
  measure(Gtk::Orientation::HORIZONTAL, -1, minimum, width, ignored, ignored);
  measure(Gtk::Orientation::VERTICAL, width, minimum, height, ignored, ignored);
  return {width, height};
}

void QuickPanelWindow::showPanel(std::optional<Point> anchor, unsigned eventTime) {
  anchor_ = anchor;
  keyboardOwner_.set(windowWithTheKeyboard(*this));
  // Realized first: whether its frame is drawn by a compositor's shadow or by a line of its own
  // is known from then on, and the line counts in its size.
  Gtk::Widget::realize();
  const Size size = panelSize();
  set_default_size(size.first, size.second);
  placeOnX11(size);
  if (eventTime != 0)
    gtk_window_present_with_time(gobj(), eventTime);
  else
    present();
  // Mapping writes GDK's own size hints over ours, and a window manager then centres the panel:
  // it is put in its place again once it is mapped.
  placeOnX11(size);
}

// Where the panel's drawn edge (its frame's outer line) stands in its surface.
QuickPanelWindow::Point QuickPanelWindow::shadowOffset() {
  double contentX = 0, contentY = 0;
  gtk_native_get_surface_transform(GTK_NATIVE(gobj()), &contentX, &contentY);
  graphene_rect_t edge;
  if (!gtk_widget_compute_bounds(GTK_WIDGET(gobj()), GTK_WIDGET(gobj()), &edge)) return {0, 0};
  return {static_cast<int>(std::lround(contentX + edge.origin.x)),
          static_cast<int>(std::lround(contentY + edge.origin.y))};
}

void QuickPanelWindow::hidePanel() { set_visible(false); }

void QuickPanelWindow::putAway() {
  hidePanel();
  // Also where no window manager hands the keyboard on as the panel goes.
  auto* window = dynamic_cast<Gtk::Window*>(keyboardOwner_.get());
  if (window && window->get_visible()) window->present();
}

bool QuickPanelWindow::justLostFocus() const {
  return std::chrono::steady_clock::now() - lostFocusAt_ < focusLossGrace;
}

void QuickPanelWindow::onActiveChanged() {
  if (is_active() || !get_visible()) return;
  lostFocusAt_ = std::chrono::steady_clock::now();
  hidePanel();
}

void QuickPanelWindow::placeOnX11(Size size) {
  auto display = get_display();
  auto surface = get_surface();
  if (!GDK_IS_X11_DISPLAY(display->gobj()) || !surface) return;
  GdkMonitor* monitor = gdk_x11_display_get_primary_monitor(display->gobj());
  if (!monitor) return;
  GdkRectangle area;
  gdk_x11_monitor_get_workarea(monitor, &area);
  const auto [x, y] = placement(Gdk::Rectangle(area.x, area.y, area.width, area.height), size.first, size.second, anchor_);
  // The surface starts where a shadow drawn around the panel starts, before its drawn edge.
  const auto [shadowX, shadowY] = shadowOffset();
  moveX11Surface(surface->gobj(), x - shadowX, y - shadowY);
  placedSize_ = size;
}

}  // namespace quor
