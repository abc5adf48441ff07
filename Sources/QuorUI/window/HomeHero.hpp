#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "QuorUI/app/ProjectFilter.hpp"
#include "QuorUI/design/PillLabel.hpp"
#include "QuorUI/illustrations/IllustrationKind.hpp"

namespace quor {

// The banner of the home page in a narrowed view (a sidebar filter other than All Projects, or
// only unsaved changes): what the list shows and at most one way on.
struct HomeHero {
  enum class Action { showAllProjects, refreshDevices, addProject, stopAll, runLast, addWidget, browseProjects };

  struct Button {
    Action action;
    std::string title;
    std::optional<std::string> symbol;
    PillStyle style;
    bool operator==(const Button&) const = default;
  };

  struct Facts {
    ProjectFilter filter = ProjectFilter::all;
    bool showOnlyUncommitted = false;
    int runningServices = 0;
    bool anyProjectRunning = false;
    int pinnedProjects = 0;
    std::optional<std::string> lastRunName = std::nullopt;  // the last run's project, when it still exists
  };

  std::string eyebrow;
  std::string title;
  std::string subtitle;
  IllustrationKind illustration;
  std::optional<Button> button;
  // The banner itself says the list is empty ("Nothing is running"): the page shows no second,
  // generic empty state under it.
  bool coversEmptyList = false;

  // The unsaved-changes switch decides before the filter; none for the unfiltered view.
  static std::optional<HomeHero> of(const Facts& facts);

  bool operator==(const HomeHero&) const = default;
};

// The page header's title and the list's section title, which says when a search narrows the
// list: "Flutter · matching “customer”".
namespace HomeTitles {
std::string header(ProjectFilter filter, bool showOnlyUncommitted);
std::string section(ProjectFilter filter, bool showOnlyUncommitted, std::string_view search = {});
}  // namespace HomeTitles

}  // namespace quor
