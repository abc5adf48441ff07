/*
 * Builds the home page's visible and spoken texts from plain counts, without reading any live
 * state. Texts about services and pinned projects share one helper for number and plural, while
 * those about the total number of projects take their wording from HomeText, a different namespace
 * from this HomeTexts. Each function returns a new string, so callers simply ask again when a
 * count changes.
 */
#include "QuorUI/window/HomeTexts.hpp"

#include "QuorUI/app/AppModel.hpp"

namespace quor::HomeTexts {
namespace {

// The plural is the noun plus "s", so pass a singular that forms it that way. 0 takes the plural
// too: "0 services".
std::string counted(int count, const std::string& noun) {
  return std::to_string(count) + " " + noun + (count == 1 ? "" : "s");
}

// What one of the projects a page shows is called: "running project"; "project" on All Projects.
std::string projectOf(ProjectFilter page) {
  switch (page) {
    case ProjectFilter::all: break;
    case ProjectFilter::pinned: return "pinned project";
    case ProjectFilter::running: return "running project";
    case ProjectFilter::fullStack: return "full-stack project";
    case ProjectFilter::flutter: return "Flutter project";
  }
  return "project";
}

}  // namespace

std::string summary(int projects, int runningServices, bool isScanning) {
  // Both conditions matter: a rescan with 12 projects already known keeps showing their count.
  if (isScanning && projects == 0) return "Looking for projects…";
  std::string line = HomeText::projectsIn(projects);
  if (runningServices > 0) line += " · " + std::to_string(runningServices) + " running";
  return line;
}

std::string matches(int results, ProjectFilter page) {
  if (results == 0) return "No " + projectOf(page) + "s match";
  // Noun and verb change in opposite ways: "1 pinned project matches", but "3 pinned projects
  // match".
  return counted(results, projectOf(page)) + (results == 1 ? " matches" : " match");
}

std::string stopped(int services) { return "Stopped " + counted(services, "service") + "."; }

std::string found(int projects) { return "Found " + HomeText::projectsIn(projects) + "."; }

std::string servicesRunning(int runningServices) { return counted(runningServices, "service") + " running"; }

std::string pinnedProjects(int pinned) { return counted(pinned, "pinned project"); }

std::string pinnedExplanation() {
  return std::string("Pinned projects appear in the tray panel (") + AppModel::quickPanelShortcutLabel +
         "), the tray menu and the Quick Launch widget.";
}

std::string sidebarCount(int count) { return count > 0 ? std::to_string(count) : std::string(); }

std::string sidebarRowName(const std::string& title, int count) {
  const std::string shown = sidebarCount(count);
  return shown.empty() ? title : title + ", " + shown;
}

}  // namespace quor::HomeTexts
