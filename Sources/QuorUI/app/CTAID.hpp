#pragma once
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "QuorKit/RawValue.hpp"

namespace quor {

// The home page's call-to-action cards; the raw value is what the settings keep for a
// dismissed card.
enum class CTAID { addProject, gitIdentity, uncommitted, resume, themes, widgets, login };

template <>
struct RawValues<CTAID> {
  static constexpr std::array<std::pair<CTAID, std::string_view>, 7> table{{
      {CTAID::addProject, "add-project"},
      {CTAID::gitIdentity, "git-identity"},
      {CTAID::uncommitted, "uncommitted"},
      {CTAID::resume, "resume"},
      {CTAID::themes, "themes"},
      {CTAID::widgets, "widgets"},
      {CTAID::login, "login"},
  }};
};

// The facts the card rules decide on.
struct CTAContext {
  bool gitIdentitySet = true;
  int projectsWithChanges = 0;
  std::optional<std::string> lastRunName;
  bool anythingRunning = false;
  bool themeChanged = false;
  bool widgetsConfirmed = false;
  bool launchAtLogin = false;

  bool operator==(const CTAContext&) const = default;
};

}  // namespace quor
