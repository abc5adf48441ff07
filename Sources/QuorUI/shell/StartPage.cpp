/*
 * Turns the stored preference string into a typed target and moves the model there. `open` reads
 * the string, `parse` matches it against a table of fixed names and then the project prefix, and
 * `apply` writes the result into the model's page, filter or sheet. A string that matches neither
 * stops at `parse`, and the model stays as it was.
 */
#include "QuorUI/shell/StartPage.hpp"

#include <array>
#include <utility>

#include "QuorKit/UserDefaults.hpp"
#include "QuorUI/app/AppModel.hpp"

namespace quor::StartPage {
namespace {

// These names are matched whole. "settings" lands on the AI section of the settings.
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

// Only the prefix is tested, so a bare "project" passes as well as "project-ai:Shop".
bool namesProject(std::string_view value) { return value.starts_with("project"); }

std::optional<Target> parse(std::string_view value) {
  for (const auto& [name, destination] : destinations)
    if (value == name) return destination;
  // The colon belongs to the panel test: "project-ai:Shop" gives the name "Shop" with the panel,
  // while "project-ai" gives a project called "project-ai" without it.
  if (namesProject(value)) return ProjectPage{projectName(value), value.starts_with("project-ai:")};
  return std::nullopt;
}

void apply(AppModel& model, const Target& target) {
  if (const auto* project = std::get_if<ProjectPage>(&target)) {
    // Display names may repeat; the first match in list order wins and ends the search.
    for (const auto& candidate : model.projects.get()) {
      if (candidate.name != project->name) continue;
      model.page.set(AppPage::project(candidate.id));
      if (project->withAIPanel) model.aiPanelProjectID.set(candidate.id);
      return;
    }
    return;
  }
  // The variant has two alternatives and the project one has returned above, so this `std::get`
  // cannot throw.
  switch (std::get<Destination>(target)) {
    case Destination::ai: model.page.set(AppPage::ai()); break;
    case Destination::tasks: model.page.set(AppPage::tasks()); break;
    case Destination::settingsAI: model.page.set(AppPage::settings(SettingsSection::ai)); break;
    case Destination::flutterFilter: model.select(ProjectFilter::flutter); break;
    case Destination::runningFilter: model.select(ProjectFilter::running); break;
    case Destination::pinnedFilter: model.select(ProjectFilter::pinned); break;
    case Destination::addProject: model.sheet.set(AppSheet::addProject(AddProjectMode::newFolder)); break;
    case Destination::widgetsHowTo: model.sheet.set(AppSheet::widgetsHowTo()); break;
  }
}

void open(AppModel& model) {
  const auto value = UserDefaults::string(key);
  if (!value) return;
  if (const auto target = parse(*value)) apply(model, *target);
}

}  // namespace quor::StartPage
