#include "QuorUI/design/Symbols.hpp"

#include <gtkmm/icontheme.h>

// Generated from data/resources by glib-compile-resources.
void quor_ui_register_resource();

namespace quor::Symbols {

const std::map<std::string, std::string, std::less<>>& table() {
  static const std::map<std::string, std::string, std::less<>> names{
      {"app.badge", "application-x-executable-symbolic"},
      {"arrow.clockwise", "view-refresh-symbolic"},
      {"arrow.down.circle", "go-down-symbolic"},
      {"arrow.triangle.branch", "quor-branch-symbolic"},
      {"arrow.up.circle", "go-up-symbolic"},
      {"arrow.up.right.square", "adw-external-link-symbolic"},
      {"arrowshape.turn.up.left.fill", "edit-undo-symbolic"},
      {"bell", "preferences-system-notifications-symbolic"},
      {"bolt.horizontal.circle.fill", "quor-bolt-symbolic"},
      {"checklist", "view-list-bullet-symbolic"},
      {"checkmark", "object-select-symbolic"},
      {"checkmark.circle.fill", "quor-check-circle-symbolic"},
      {"checkmark.seal", "security-high-symbolic"},
      {"checkmark.seal.fill", "security-high-symbolic"},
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
      {"list.bullet.indent", "view-list-symbolic"},
      {"macwindow", "window-new-symbolic"},
      {"magnifyingglass", "system-search-symbolic"},
      {"moon", "weather-clear-night-symbolic"},
      {"paintpalette", "preferences-color-symbolic"},
      {"paperplane.fill", "mail-send-symbolic"},
      {"person.crop.circle", "avatar-default-symbolic"},
      {"person.crop.circle.badge.exclamationmark", "avatar-default-symbolic"},
      {"pin", "view-pin-symbolic"},
      {"pin.fill", "view-pin-symbolic"},
      {"pin.slash", "view-pin-symbolic"},
      {"play.circle", "media-playback-start-symbolic"},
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
      {"sparkles", "starred-symbolic"},
      {"square.grid.2x2", "view-grid-symbolic"},
      {"stop.fill", "media-playback-stop-symbolic"},
      {"sun.max", "weather-clear-symbolic"},
      {"terminal", "utilities-terminal-symbolic"},
      {"terminal.fill", "utilities-terminal-symbolic"},
      {"text.alignleft", "format-justify-left-symbolic"},
      {"trash", "user-trash-symbolic"},
      {"wrench.and.screwdriver", "applications-engineering-symbolic"},
      {"xmark", "window-close-symbolic"},
      {"xmark.circle.fill", "window-close-symbolic"},
      {"xmark.octagon.fill", "process-stop-symbolic"},
  };
  return names;
}

void installBundledIcons() {
  static const bool installed = [] {
    quor_ui_register_resource();
    Gtk::IconTheme::get_for_display(Gdk::Display::get_default())->add_resource_path("/org/brantic/Brantic/icons");
    return true;
  }();
  (void)installed;
}

std::string iconName(std::string_view symbol) {
  const auto& names = table();
  if (auto found = names.find(symbol); found != names.end()) return found->second;
  return "image-missing-symbolic";
}

}  // namespace quor::Symbols
