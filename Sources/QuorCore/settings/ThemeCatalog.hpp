#pragma once
#include <map>
#include <string>

#include "QuorCore/settings/AppSettings.hpp"
#include "QuorCore/settings/Palette.hpp"

namespace quor {

// The fixed colours of the five themes and their display names. Pure constants; any thread.
namespace ThemeCatalog {

// Six neutral colours per colour scheme shared by all themes, three accent colours per theme.
Palette palette(ThemeID theme, bool dark);

const std::map<ThemeID, std::string>& displayNames();

}  // namespace ThemeCatalog
}  // namespace quor
