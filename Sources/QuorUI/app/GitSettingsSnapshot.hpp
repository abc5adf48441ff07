#pragma once
#include <optional>
#include <string>

namespace quor {

// What the settings page's git section shows, read from the user's global configuration.
struct GitSettingsSnapshot {
  std::optional<std::string> name;
  std::optional<std::string> email;
  std::optional<std::string> defaultBranch;
  std::optional<std::string> credentialHelper;

  bool operator==(const GitSettingsSnapshot&) const = default;
};

}  // namespace quor
