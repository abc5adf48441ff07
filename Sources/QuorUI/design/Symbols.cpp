/*
 * Maps the interface's symbol names to icon names and makes the bundled icons known to GTK.
 * iconName looks a symbol up in one constant table and falls back to a generic icon.
 * installBundledIcons registers the compiled resource, adds its icon folder to the display's
 * theme, and then has a worker touch the theme so that it is loaded before a window needs it. It
 * has to run once the display is open, since it asks for the default display's theme.
 */
#include "QuorUI/design/Symbols.hpp"

#include <gtkmm/icontheme.h>

#include "QuorKit/Async.hpp"

// Generated from data/resources by glib-compile-resources.
void quor_ui_register_resource();

namespace quor::Symbols {

// The map is built on the first call and lives until the program ends, so the reference stays
// good. C++ makes that first build happen once even if the main thread and the worker in
// readThemeAhead arrive together. Should a symbol be listed twice, the first entry counts and the
// later one is silently ignored, so look for an existing name before adding one.
const std::map<std::string, std::string, std::less<>>& table() {
  static const std::map<std::string, std::string, std::less<>> names{
      {"app.badge", "application-x-executable-symbolic"},
      {"arrow.clockwise", "view-refresh-symbolic"},
      {"arrow.down.circle", "quor-arrow-down-circle-symbolic"},
      {"arrow.triangle.branch", "quor-branch-symbolic"},
      {"arrow.up.circle", "quor-arrow-up-circle-symbolic"},
      {"arrow.up.right.square", "adw-external-link-symbolic"},
      {"arrowshape.turn.up.left.fill", "edit-undo-symbolic"},
      {"asterisk", "quor-asterisk-symbolic"},
      {"atom", "applications-science-symbolic"},
      {"bell", "preferences-system-notifications-symbolic"},
      {"bolt.horizontal.circle.fill", "quor-bolt-symbolic"},
      {"checklist", "view-list-bullet-symbolic"},
      {"checkmark", "object-select-symbolic"},
      {"checkmark.circle.fill", "quor-check-circle-symbolic"},
      {"checkmark.seal", "quor-seal-check-symbolic"},
      {"checkmark.seal.fill", "quor-seal-check-filled-symbolic"},
      {"checkmark.shield", "security-high-symbolic"},
      {"chevron.left", "go-previous-symbolic"},
      {"chevron.left.forwardslash.chevron.right", "quor-code-symbolic"},
      {"chevron.right", "go-next-symbolic"},
      {"circle", "radio-symbolic"},
      {"circle.dashed", "content-loading-symbolic"},
      {"circle.lefthalf.filled", "preferences-desktop-appearance-symbolic"},
      {"doc.text", "text-x-generic-symbolic"},
      {"exclamationmark.circle", "dialog-warning-symbolic"},
      {"exclamationmark.triangle", "dialog-warning-symbolic"},
      {"exclamationmark.triangle.fill", "dialog-warning-symbolic"},
      {"folder", "folder-symbolic"},
      {"folder.badge.plus", "folder-new-symbolic"},
      {"folder.fill", "folder-symbolic"},
      {"gearshape", "emblem-system-symbolic"},
      {"hourglass", "preferences-system-time-symbolic"},
      {"info.circle", "dialog-information-symbolic"},
      {"iphone", "phone-symbolic"},
      {"line.3.horizontal.decrease", "quor-filter-symbolic"},
      {"link", "insert-link-symbolic"},
      {"list.bullet.indent", "view-list-symbolic"},
      {"macwindow", "quor-window-symbolic"},
      {"magnifyingglass", "system-search-symbolic"},
      {"moon", "weather-clear-night-symbolic"},
      {"paintpalette", "preferences-color-symbolic"},
      {"paperplane.fill", "mail-send-symbolic"},
      {"pencil", "document-edit-symbolic"},
      {"person.crop.circle", "avatar-default-symbolic"},
      {"person.crop.circle.badge.exclamationmark", "avatar-default-symbolic"},
      {"pin", "quor-pin-symbolic"},
      {"pin.fill", "quor-pin-filled-symbolic"},
      {"pin.slash", "quor-pin-slash-symbolic"},
      {"play.circle", "quor-play-circle-symbolic"},
      {"play.circle.fill", "media-playback-start-symbolic"},
      {"play.fill", "media-playback-start-symbolic"},
      {"plus", "list-add-symbolic"},
      {"plus.circle.fill", "list-add-symbolic"},
      {"rectangle.3.group", "view-grid-symbolic"},
      {"safari", "web-browser-symbolic"},
      {"rectangle.on.rectangle", "focus-windows-symbolic"},
      {"server.rack", "network-server-symbolic"},
      {"shippingbox", "package-x-generic-symbolic"},
      {"smartphone", "phone-symbolic"},
      {"sparkle", "quor-sparkle-symbolic"},
      {"sparkles", "quor-sparkles-symbolic"},
      {"square.grid.2x2", "quor-grid-symbolic"},
      {"stop.fill", "media-playback-stop-symbolic"},
      {"sun.max", "weather-clear-symbolic"},
      {"terminal", "utilities-terminal-symbolic"},
      {"terminal.fill", "utilities-terminal-symbolic"},
      {"text.alignleft", "format-justify-left-symbolic"},
      {"trash", "user-trash-symbolic"},
      {"tray", "folder-open-symbolic"},
      {"wrench.and.screwdriver", "applications-engineering-symbolic"},
      {"xmark", "window-close-symbolic"},
      {"xmark.circle.fill", "window-close-symbolic"},
      {"xmark.octagon.fill", "process-stop-symbolic"},
  };
  return names;
}

namespace {

// GTK reads the icon theme on a thread of its own as the display's theme is first asked for;
// adding a place for icons forgets what it read, and the first icon a window then draws would
// read it all again on the main thread, ahead of the first frame. It is read ahead again here.
// The theme goes by a reference of its own: as a shared pointer, this coroutine's parameter
// caught again by the worker's function, GCC 12 released it once too often.
Task<void> readThemeAhead(GtkIconTheme* theme) {
  // The answer is thrown away: asking for any icon is what makes GTK load the theme. The coroutine
  // keeps its reference across the wait and gives it back only afterwards, so the theme outlives
  // the worker's use of it.
  co_await onWorker([theme] { return gtk_icon_theme_has_icon(theme, iconName("play.fill").c_str()) != FALSE; });
  g_object_unref(theme);
}

}  // namespace

void installBundledIcons() {
  // The static's initializer does the work, so later calls do nothing and the resource and path
  // are added once.
  static const bool installed = [] {
    // Registered first, so the icons already exist under the resource path when the theme is told
    // to search it.
    quor_ui_register_resource();
    auto theme = Gtk::IconTheme::get_for_display(Gdk::Display::get_default());
    theme->add_resource_path("/org/brantic/Brantic/icons");
    // The added reference belongs to readThemeAhead, which releases it; the local pointer is gone
    // as soon as this function returns. Detached, the task holds up nobody: an icon asked for
    // meanwhile is still found, at worst after a wait for the loading.
    readThemeAhead(GTK_ICON_THEME(g_object_ref(theme->gobj()))).detach();
    return true;
  }();
  (void)installed;
}

std::string iconName(std::string_view symbol) {
  const auto& names = table();
  // The table's std::less<> lets find compare a string_view directly, without building a string
  // for each lookup. "server.rack" gives "network-server-symbolic", while a misspelt symbol drops
  // through to the fallback and shows as a missing image rather than failing. Matching is exact,
  // so case and dots count.
  if (auto found = names.find(symbol); found != names.end()) return found->second;
  return "image-missing-symbolic";
}

}  // namespace quor::Symbols
