#include "QuorUI/shell/StartPage.hpp"

#include <array>
#include <utility>

namespace quor::StartPage {
namespace {

constexpr std::array<std::pair<std::string_view, Destination>, 8> destinations{{
    {"ai", Destination::ai},
    {"tasks", Destination::tasks},
    {"settings", Destination::settingsAI},
    {"flutter", Destination::flutterFilter},
    {"running", Destination::runningFilter},
    {"pinned", Destination::pinnedFilter},
    {"add-project", Destination::addProject},
    {"widgets-how-to", Destination::widgetsHowTo},
}};

// One split at the first colon, empty pieces dropped, the last piece kept: "project:" names
// "project", "project:Shop:Admin" names "Shop:Admin".
std::string projectName(std::string_view value) {
  const auto colon = value.find(':');
  if (colon == std::string_view::npos) return std::string(value);
  const auto rest = value.substr(colon + 1);
  return std::string(rest.empty() ? value.substr(0, colon) : rest);
}

}  // namespace

bool namesProject(std::string_view value) { return value.starts_with("project"); }

std::optional<Target> parse(std::string_view value) {
  for (const auto& [name, destination] : destinations)
    if (value == name) return destination;
  if (namesProject(value)) return ProjectPage{projectName(value), value.starts_with("project-ai:")};
  return std::nullopt;
}

}  // namespace quor::StartPage
