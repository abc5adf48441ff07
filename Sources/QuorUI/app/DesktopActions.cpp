/*
 * Supplies the desktop side of the app as a set of plain functions: window state and raising, the
 * taskbar entry, the clipboard, and opening folders and links. The window functions ask the
 * default GTK application for its windows on each call, so they hold no state and find nothing to
 * act on before it exists.
 */
#include "QuorUI/app/DesktopActions.hpp"

#include <giomm/desktopappinfo.h>
#include <gtkmm.h>

#ifdef GDK_WINDOWING_X11
#include <gdk/x11/gdkx.h>
#endif

namespace quor {
namespace {

std::vector<Gtk::Window*> windows() {
  auto application = std::dynamic_pointer_cast<Gtk::Application>(Gio::Application::get_default());
  if (!application) return {};
  return application->get_windows();
}

// A window not yet realized has no surface and counts as not minimized.
bool isMinimized(Gtk::Window& window) {
  auto toplevel = std::dynamic_pointer_cast<Gdk::Toplevel>(window.get_surface());
  return toplevel && (toplevel->get_state() & Gdk::Toplevel::State::MINIMIZED) == Gdk::Toplevel::State::MINIMIZED;
}

bool anyActive() {
  for (auto* window : windows())
    if (window->is_active()) return true;
  return false;
}

// Minimized windows come first, then any visible one. False means there was no window to raise.
bool raiseExisting() {
  auto list = windows();
  for (auto* window : list)
    if (isMinimized(*window)) return window->present(), true;
  for (auto* window : list)
    if (window->get_visible()) return window->present(), true;
  return false;
}

// The hint exists only on X11; on other backends, or for a window without a surface, this does
// nothing.
void setTaskbarEntry(bool shown) {
#ifdef GDK_WINDOWING_X11
  for (auto* window : windows()) {
    auto surface = window->get_surface();
    if (surface && GDK_IS_X11_SURFACE(surface->gobj()))
      gdk_x11_surface_set_skip_taskbar_hint(surface->gobj(), shown ? FALSE : TRUE);
  }
#endif
}

void copyToClipboard(const std::string& text) {
  if (auto display = Gdk::Display::get_default()) display->get_clipboard()->set_text(text);
}

// `application` is the path of a desktop entry. One that can't be loaded or launched is passed
// over without a message.
void openFolderWith(const std::filesystem::path& folder, const std::filesystem::path& application) {
  auto info = Gio::DesktopAppInfo::create_from_filename(application.string());
  if (!info) return;
  try {
    info->launch(Gio::File::create_for_path(folder.string()));
  } catch (const Glib::Error&) {
  }
}

// Empty means the launch was accepted; otherwise the result is the error text.
std::optional<std::string> openWithDefault(const std::string& uri) {
  try {
    Gio::AppInfo::launch_default_for_uri(uri);
    return std::nullopt;
  } catch (const Glib::Error& error) {
    return std::string(error.what());
  }
}

}  // namespace

DesktopActions DesktopActions::system() {
  return {anyActive, raiseExisting, setTaskbarEntry, copyToClipboard, openFolderWith, openWithDefault};
}

}  // namespace quor
