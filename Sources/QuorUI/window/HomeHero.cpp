/*
 * Turns a plain set of facts about the home page into the banner to show, if there is one, and
 * builds the page and section titles beside it. Nothing here touches a widget or the model: the
 * caller gathers the facts, replaces its banner when the result differs from the one shown, and
 * carries out the button's action itself. The unsaved-changes switch outranks the filter in the
 * banner and in both titles, so they agree on what the list holds.
 */
#include "QuorUI/window/HomeHero.hpp"

#include "QuorKit/TextCut.hpp"
#include "QuorUI/app/TextFold.hpp"
#include "QuorUI/window/HomeTexts.hpp"

namespace quor {

std::optional<HomeHero> HomeHero::of(const Facts& facts) {
  using enum IllustrationKind;
  if (facts.showOnlyUncommitted)
    return HomeHero{"Git", "Unsaved changes",
                    "These projects have changes that aren't committed yet. Open one and use the Git tab to commit.",
                    branchGraph, Button{Action::showAllProjects, "Show all projects", std::nullopt, PillStyle::quiet}};
  switch (facts.filter) {
    case ProjectFilter::all: return std::nullopt;
    case ProjectFilter::flutter:
      return HomeHero{"Flutter", "Simulators & emulators",
                      "Launch an Android emulator, plug in a device or use the Linux desktop, then run your app on it.",
                      phone, Button{Action::refreshDevices, "Refresh devices", "arrow.clockwise", PillStyle::quiet}};
    case ProjectFilter::fullStack:
      return HomeHero{"Full-stack", "Both ends, one click",
                      "These projects have a frontend and a backend. Run Both starts them together.", layers,
                      Button{Action::addProject, "Add project", "plus", PillStyle::prominent}};
    case ProjectFilter::running: {
      // The flag alone picks the branch; the service count only fills the title.
      if (facts.anyProjectRunning)
        return HomeHero{"Running", HomeTexts::servicesRunning(facts.runningServices),
                        "Open them in your browser, read their logs, or stop everything at once.", play,
                        Button{Action::stopAll, "Stop all", "stop.fill", PillStyle::destructive}};
      // Stays empty without a last run, and the banner then has no button. With the name "Shop"
      // the button reads "Run Shop".
      std::optional<Button> runLast;
      if (facts.lastRunName)
        runLast = Button{Action::runLast, "Run " + *facts.lastRunName, "play.fill", PillStyle::prominent};
      return HomeHero{"Running", "Nothing is running", "Start a project and it shows up here with its ports and logs.",
                      play, runLast, true};
    }
    case ProjectFilter::pinned:
      if (facts.pinnedProjects > 0)
        return HomeHero{"Pinned", HomeTexts::pinnedProjects(facts.pinnedProjects), HomeTexts::pinnedExplanation(), pin,
                        Button{Action::addWidget, "Add the widget", "rectangle.3.group", PillStyle::quiet}};
      // The closing true sets coversEmptyList, as in the idle Running banner: with 0 pinned
      // projects the banner itself explains the empty list.
      return HomeHero{"Pinned", "Keep favourites close", HomeTexts::pinnedExplanation(), pin,
                      Button{Action::browseProjects, "Browse projects", "square.grid.2x2", PillStyle::prominent}, true};
  }
  return std::nullopt;
}

namespace HomeTitles {

std::string header(ProjectFilter filter, bool showOnlyUncommitted) {
  if (showOnlyUncommitted) return "Unsaved changes";
  return filter == ProjectFilter::all ? "Projects" : std::string(rawValue(filter));
}

std::string section(ProjectFilter filter, bool showOnlyUncommitted, std::string_view search) {
  std::string title = showOnlyUncommitted ? "Unsaved changes" : std::string(rawValue(filter));
  // The trimmed query decides, so a search of blanks alone leaves the title as it was.
  if (const auto query = TextFold::trimmedQuery(search); !query.empty())
    title += " · matching “" + oneLine(query) + "”";
  return title;
}

}  // namespace HomeTitles
}  // namespace quor
