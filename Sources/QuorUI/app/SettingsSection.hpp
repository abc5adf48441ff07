#pragma once
#include <array>
#include <string_view>
#include <utility>

#include "QuorKit/RawValue.hpp"

namespace quor {

// The sections of the settings page; the raw value is the section's title in the page's rail.
enum class SettingsSection { profile, git, ai, appearance, notifications, general, projects };

template <>
struct RawValues<SettingsSection> {
  static constexpr std::array<std::pair<SettingsSection, std::string_view>, 7> table{{
      {SettingsSection::profile, "Profile"},
      {SettingsSection::git, "Git"},
      {SettingsSection::ai, "AI"},
      {SettingsSection::appearance, "Appearance"},
      {SettingsSection::notifications, "Notifications"},
      {SettingsSection::general, "General"},
      {SettingsSection::projects, "Projects"},
  }};
};

}  // namespace quor
