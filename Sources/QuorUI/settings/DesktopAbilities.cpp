/*
 * Answers what the session can do from the default GDK display and the search path. The command
 * from notificationSettingsCommand() is in the form launch() takes; nothing is cached, so each
 * call looks again.
 */
#include "QuorUI/settings/DesktopAbilities.hpp"

#include <gdk/gdk.h>
#include <gdk/x11/gdkx.h>
#include <glibmm/miscutils.h>
#include <glibmm/spawn.h>

#include <array>

namespace quor::DesktopAbilities {
namespace {

struct SettingsProgram {
  const char* program;
  const char* page;
};

// Tried in this order, and the first program found wins; a null page means it is started without
// an argument.
constexpr std::array<SettingsProgram, 3> notificationPages{{
    {"gnome-control-center", "notifications"},
    {"systemsettings", "kcm_notifications"},
    {"xfce4-notifyd-config", nullptr},
}};

}  // namespace

bool isX11() {
  GdkDisplay* display = gdk_display_get_default();
  return display && GDK_IS_X11_DISPLAY(display);
}

std::optional<std::vector<std::string>> notificationSettingsCommand() {
  for (const auto& [program, page] : notificationPages) {
    const std::string path = Glib::find_program_in_path(program);
    if (path.empty()) continue;
    std::vector<std::string> command{path};
    if (page) command.emplace_back(page);
    return command;
  }
  return std::nullopt;
}

bool launch(const std::vector<std::string>& command) {
  try {
    // Returns once the child has started, so true says nothing of how the program ends.
    Glib::spawn_async("", command, Glib::SpawnFlags::DEFAULT);
    return true;
  } catch (const Glib::Error& error) {
    g_printerr("Could not start %s: %s\n", command.front().c_str(), error.what());
    return false;
  }
}

}  // namespace quor::DesktopAbilities
