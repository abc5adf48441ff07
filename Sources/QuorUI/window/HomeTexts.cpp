#include "QuorUI/window/HomeTexts.hpp"

#include "QuorUI/app/AppModel.hpp"

namespace quor::HomeTexts {
namespace {

std::string counted(int count, const std::string& noun) {
  return std::to_string(count) + " " + noun + (count == 1 ? "" : "s");
}

}  // namespace

std::string summary(int projects, int runningServices, bool isScanning) {
  if (isScanning && projects == 0) return "Looking for projects…";
  std::string line = HomeText::projectsIn(projects);
  if (runningServices > 0) line += " · " + std::to_string(runningServices) + " running";
  return line;
}

std::string matches(int results) {
  if (results == 0) return "No projects match";
  return results == 1 ? "1 project matches" : HomeText::projectsIn(results) + " match";
}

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
