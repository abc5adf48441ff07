#include "QuorUI/design/accessibility/FocusRing.hpp"
#include "QuorUI/shell/QuickPanelWindow.hpp"

#include <gdk/gdkkeysyms.h>
#include <gtkmm/shortcutcontroller.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <gdk/x11/gdkx.h>

#include <gtkmm/box.h>

#include <algorithm>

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

}  // namespace

QuickPanelWindow::QuickPanelWindow() {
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
                                                 hidePanel();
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
        const Size size = contentSize();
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

QuickPanelWindow::Size QuickPanelWindow::contentSize() {
  int width = 360;
  int height = 400;
  if (auto* content = get_child()) {
    int minimum = 0, baseline = 0, ignored = 0;
    content->measure(Gtk::Orientation::HORIZONTAL, -1, minimum, width, baseline, ignored);
    content->measure(Gtk::Orientation::VERTICAL, width, minimum, height, baseline, ignored);
  }
  return {width, height};
}

void QuickPanelWindow::showPanel(std::optional<Point> anchor, unsigned eventTime) {
  anchor_ = anchor;
  const Size size = contentSize();
  set_default_size(size.first, size.second);
  Gtk::Widget::realize();
  placeOnX11(size);
  if (eventTime != 0)
    gtk_window_present_with_time(gobj(), eventTime);
  else
    present();
  // Mapping writes GDK's own size hints over ours, and a window manager then centres the panel:
  // it is put in its place again once it is mapped.
  placeOnX11(size);
}

void QuickPanelWindow::hidePanel() { set_visible(false); }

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
  moveX11Surface(surface->gobj(), x, y);
  placedSize_ = size;
}

}  // namespace quor
