#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace quor {

// The link the Quick Launch widget opens: brantic://run?project=<percent-encoded project id>.
// Read by hand, because GLib's URI parser lower-cases the scheme and folds repeated query items:
// scheme and host must match exactly, and the first "project" item wins.
namespace RunLink {

inline constexpr std::string_view scheme = "brantic";
inline constexpr std::string_view host = "run";
inline constexpr std::string_view projectItem = "project";

// The project id a link names (percent escapes resolved, "+" kept); none for any other link.
std::optional<std::string> projectID(std::string_view link);

// The link that runs a project.
std::string make(std::string_view projectID);

}  // namespace RunLink
}  // namespace quor
