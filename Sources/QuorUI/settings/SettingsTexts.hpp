#pragma once
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "QuorCore/projects/Project.hpp"
#include "QuorCore/settings/AppSettings.hpp"
#include "QuorUI/app/Crumb.hpp"
#include "QuorUI/app/QuickPanelReach.hpp"
#include "QuorUI/app/SettingsSection.hpp"
#include "QuorUI/illustrations/IllustrationKind.hpp"

namespace quor {

// What the settings page says and the small choices behind its controls, as plain functions:
// the page's widgets only show their answers, and tests read them as tables.
namespace SettingsTexts {

// --- The frame ---
struct Hero {
  std::string title;
  std::string subtitle;
  IllustrationKind illustration;
  bool operator==(const Hero&) const = default;
};
Hero hero(SettingsSection section);
// The symbol of the section's row in the rail.
std::string_view railSymbol(SettingsSection section);
// What the page says where the keys land as it opens on a section: "Settings: " and the hero's
// title.
std::string openedLine(SettingsSection section);
// "Projects" (the home page), then "Settings" (no page).
std::vector<Crumb> crumbs();

// --- Profile ---
// A chosen photo that could not be copied into the support folder, with the system's reason.
std::string photoNotSaved(const std::string& reason);
// A photo this system cannot draw (a HEIC without its loader), by the name it was chosen by.
std::string photoNotShown(const std::string& name);

// The eight fixed avatar colours, after the theme-colour swatch.
inline constexpr std::array<std::string_view, 8> avatarColours{
    "#cf3f0e", "#1d6fd6", "#1f7a4d", "#7c3aed", "#d97706", "#db2777", "#0f766e", "#475569"};
// What the swatch is called, by screen readers and in its tooltip (which they read too): the
// colour's name ("Blue"), or "Theme colour".
std::string swatchName(const std::optional<std::string>& hex);

// --- Git ---
// Both fields hold something besides spaces and tabs.
bool canSaveIdentity(std::string_view name, std::string_view email);
// `text` without Unicode spaces and tabs at either end (line breaks stay).
std::string trimmingBlanks(std::string_view text);
// The sign-in line: "Credential helper: <value>" with any secret in it masked, or the warning
// that there is none.
std::string credentialLine(const std::optional<std::string>& helper);
// The helper's text with passwords, tokens and the password of an address replaced by dots.
std::string maskingSecrets(std::string_view text);
inline constexpr std::string_view maskedSecret = "••••••";
struct PullOption {
  PullPreference value;
  std::string_view title;
};
inline constexpr std::array<PullOption, 3> pullOptions{{
    {PullPreference::ffOnly, "Fast-forward only (safest)"},
    {PullPreference::merge, "Merge"},
    {PullPreference::rebase, "Rebase"},
}};

// --- Appearance ---
struct AppearanceSegment {
  AppearanceMode value;
  std::string_view title;
  std::string_view symbol;
};
inline constexpr std::array<AppearanceSegment, 3> appearanceSegments{{
    {AppearanceMode::system, "System", "circle.lefthalf.filled"},
    {AppearanceMode::light, "Light", "sun.max"},
    {AppearanceMode::dark, "Dark", "moon"},
}};

// --- Notifications ---
struct NotificationSwitch {
  std::string_view title;
  bool AppSettings::*field;
};
// The event switches, in card order; the background-only switch follows a divider.
inline constexpr std::array<NotificationSwitch, 4> notificationEvents{{
    {"A service is ready (its port is up)", &AppSettings::notifyReady},
    {"A service stopped unexpectedly", &AppSettings::notifyCrash},
    {"A project was created or cloned", &AppSettings::notifyAdded},
    {"An AI agent finished a task", &AppSettings::notifyAgents},
}};
inline constexpr NotificationSwitch onlyInBackground{"Only when Brantic isn't in front",
                                                     &AppSettings::notifyOnlyInBackground};
// Why notifications stay off (in the settings and the walkthrough) when the session has no
// notification service.
inline constexpr const char* noNotificationService =
    "No notification service is running in this session, so Brantic can't show notifications.";
inline constexpr const char* notificationsBlocked = "Your desktop is blocking notifications for Brantic.";

// --- General ---
std::string shortcutTitle();
// What the quick-panel switch reports when the key could not be had: another app holds it (a
// grab), or the desktop did not keep it (its portal). None where no key can be held at all: the
// card says so, and shows no switch.
std::optional<std::string> shortcutFailure(QuickPanelReach::Key key);
// The line under the switch where the desktop, not Brantic, keeps the key; none elsewhere.
std::optional<std::string> shortcutNote(QuickPanelReach::Key key);
// The quick panel's card, true of the ways in this session has: its title (the tray's card
// only where a tray shows), and its footer, which names the command that works everywhere.
std::string quickPanelCardTitle(const QuickPanelReach& reach);
std::string quickPanelCardFooter(const QuickPanelReach& reach);
// The line beside the taskbar switch on a desktop that cannot do what it asks; none elsewhere.
std::optional<std::string> taskbarNote(bool desktopCanHideTaskbarEntries);
std::string widgetsLine(bool widgetsConfirmed);

// --- Projects ---
// A project as the section names it: its name, led by the folders that hold it under the
// projects folder ("clients/web" for the app "web" of the collection "clients").
std::string projectLabel(const Project& project, const std::filesystem::path& scanRoot);
// What a screen reader calls a project's pin switch: what it does, for which project.
std::string pinSwitchName(std::string_view projectLabel);
// "<project> · <kind>".
std::string overrideHeading(std::string_view projectName, ServiceKind kind);
// The heading of every service row, project by project, target by target: `overrideHeading` of
// the project's label, and where rows would read the same, " · " and the service's folder
// within its project ("/" for the project's own), or its whole path where even that is shared.
std::vector<std::string> overrideHeadings(const std::vector<Project>& projects, const std::filesystem::path& scanRoot);
// Under a port field whose entry Return did not store: anything but an empty field or a port.
inline constexpr const char* portOutOfRange = "Not saved: a port is a number from 1 to 65535.";
// How a command or port field saves: Return stores it, as leaving it after a change does.
inline constexpr const char* returnSaves = "Press Return to save.";
// What the port field says: why what was typed last was not stored, if it was not, and how to
// store a port.
std::string portHelp(bool refused);

}  // namespace SettingsTexts
}  // namespace quor
