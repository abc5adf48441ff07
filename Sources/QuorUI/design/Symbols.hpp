#pragma once
#include <map>
#include <string>
#include <string_view>

namespace quor {

// The interface names its symbols as the design does ("play.fill", "server.rack"); this one
// table turns them into symbolic icon names of the Adwaita icon theme.
namespace Symbols {

// The icon name for a symbol; a generic symbolic icon for a name the table lacks.
std::string iconName(std::string_view symbol);
const std::map<std::string, std::string, std::less<>>& table();

}  // namespace Symbols
}  // namespace quor
