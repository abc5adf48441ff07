#pragma once
#include <nlohmann/json.hpp>

#include <array>
#include <filesystem>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "QuorKit/RawValue.hpp"
#include "QuorCore/agents/AgentKind.hpp"

namespace quor {

// The colour scheme: follow the desktop, always light, always dark.
enum class AppearanceMode { system, light, dark };
// The palette (see ThemeCatalog); listed in the order the theme pickers show them.
enum class ThemeID { ember, ocean, forest, violet, graphite };
// How the home page lists projects.
enum class ViewMode { cards, folders };
// The default way the git panel pulls.
enum class PullPreference { ffOnly, merge, rebase };

template <>
struct RawValues<AppearanceMode> {
  static constexpr std::array<std::pair<AppearanceMode, std::string_view>, 3> table{{
      {AppearanceMode::system, "system"},
      {AppearanceMode::light, "light"},
      {AppearanceMode::dark, "dark"},
  }};
};

template <>
struct RawValues<ThemeID> {
  static constexpr std::array<std::pair<ThemeID, std::string_view>, 5> table{{
      {ThemeID::ember, "ember"},
      {ThemeID::ocean, "ocean"},
      {ThemeID::forest, "forest"},
      {ThemeID::violet, "violet"},
      {ThemeID::graphite, "graphite"},
  }};
};

template <>
struct RawValues<ViewMode> {
  static constexpr std::array<std::pair<ViewMode, std::string_view>, 2> table{{
      {ViewMode::cards, "cards"},
      {ViewMode::folders, "folders"},
  }};
};

template <>
struct RawValues<PullPreference> {
  static constexpr std::array<std::pair<PullPreference, std::string_view>, 3> table{{
      {PullPreference::ffOnly, "ffOnly"},
      {PullPreference::merge, "merge"},
      {PullPreference::rebase, "rebase"},
  }};
};

// The project the user ran last and the run action started ("Frontend", "Both", ...).
struct LastRun {
  std::string projectID;
  std::string action;

  bool operator==(const LastRun&) const = default;
};

// Thrown when settings.json lacks one of the four required values or holds an unusable one;
// the store then starts from the defaults.
struct SettingsDecodingError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// The user's persistent preferences, the content of settings.json. A plain value: the four
// required fields come from the constructor, every other field starts at its default. Reading
// fails only on the required keys; any other missing or unusable value takes its default
// without touching the rest. Writing leaves absent optional fields out, never writes null.
struct AppSettings {
  std::string displayName;
  std::filesystem::path scanRoot;
  bool showDockIcon;
  std::vector<std::string> pinnedProjectIDs;
  AppearanceMode appearance = AppearanceMode::system;
  ThemeID theme = ThemeID::ember;
  ViewMode viewMode = ViewMode::cards;
  std::set<std::string> dismissedCTAs;
  std::optional<std::string> avatarColorHex;
  std::optional<std::string> avatarPhotoPath;
  std::optional<LastRun> lastRun;
  std::string defaultBranch = "main";
  PullPreference defaultPullStrategy = PullPreference::ffOnly;
  bool widgetsConfirmed = false;
  bool onboardingCompleted = false;
  bool notificationsEnabled = false;
  bool notifyReady = true;
  bool notifyCrash = true;
  bool notifyAdded = true;
  bool notifyOnlyInBackground = true;
  bool notifyAgents = true;
  AgentKind defaultAgent = AgentKind::claude;
  AgentAutonomy agentAutonomy = AgentAutonomy::edit;
  std::string customAgentCommand;
  bool quickPanelShortcutEnabled = true;

  AppSettings(std::string displayName, std::filesystem::path scanRoot, bool showDockIcon,
              std::vector<std::string> pinnedProjectIDs);

  bool operator==(const AppSettings&) const = default;

  // The settings of a first start: the first word of the user's full name, the Tolvane folder
  // in the documents folder, the taskbar entry shown, nothing pinned.
  static AppSettings defaults();

  // The first word of a name split at spaces only; "there" when there is none.
  static std::string firstName(std::string_view fullName);
  // The upper-cased first characters of the first two words; "?" when there are none.
  static std::string initials(std::string_view name);

  static std::filesystem::path realHome();
  static std::filesystem::path supportDirectory();

  nlohmann::ordered_json toJSON() const;
  std::string encoded() const;
  // Throws SettingsDecodingError when a required value is missing or unusable, or the JSON
  // is no object. Any other value that is missing, null or unusable (a newer version's theme,
  // a wrong type) gives its field the default and touches nothing else; unknown keys are
  // ignored.
  static AppSettings fromJSON(const nlohmann::json& json);
  static AppSettings decoded(std::string_view bytes);
};

}  // namespace quor
