#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace quor {

class AppModel;

// Where the `QuorStartPage` value asks the application to open: a page, a sidebar filter, a
// sheet, or the page of a project named by its display name (with its AI panel for
// "project-ai:"). Values are compared exactly; anything else names nothing.
namespace StartPage {

inline constexpr std::string_view key = "QuorStartPage";

enum class Destination { ai, tasks, settingsAI, flutterFilter, runningFilter, pinnedFilter, addProject, widgetsHowTo };

struct ProjectPage {
  std::string name;
  bool withAIPanel = false;
  bool operator==(const ProjectPage&) const = default;
};

using Target = std::variant<Destination, ProjectPage>;

std::optional<Target> parse(std::string_view value);

// A project start page can only be applied once projects are scanned.
bool namesProject(std::string_view value);

// Reads `QuorStartPage` and puts the model where it names; a project named by no scanned
// project (as before the first scan) changes nothing.
void open(AppModel& model);
void apply(AppModel& model, const Target& target);

}  // namespace StartPage
}  // namespace quor
