#pragma once
#include <string>

#include "QuorUI/app/ProjectFilter.hpp"

namespace quor {

// The home page's counted texts.
namespace HomeTexts {

// The line under the greeting: "Looking for projects…" while the first scan has found
// nothing yet, else "12 projects · 3 running" (the running part only when services run).
std::string summary(int projects, int runningServices, bool isScanning);
// What a screen reader hears once a search has narrowed the list: "No projects match", "1
// project matches", "3 projects match"; on a page that shows only some projects, which ones it
// searched ("No running projects match").
std::string matches(int results, ProjectFilter page = ProjectFilter::all);
// What a screen reader hears once "Stop all" has stopped every service: "Stopped 2 services.".
std::string stopped(int services);
// What a screen reader hears once a scan asked for has ended: "Found 3 projects.".
std::string found(int projects);
// The Running hero's title: "1 service running", "3 services running".
std::string servicesRunning(int runningServices);
// The Pinned hero's title: "1 pinned project", "4 pinned projects".
std::string pinnedProjects(int pinned);
// The Pinned hero's explanation, naming the quick panel's hot key.
std::string pinnedExplanation();
// A sidebar row's count: nothing for 0, else the number.
std::string sidebarCount(int count);
// What a screen reader calls a sidebar row: its title, and the count it shows ("Running, 2").
std::string sidebarRowName(const std::string& title, int count);

}  // namespace HomeTexts
}  // namespace quor
