/*
 * Checks the choice of banner above the project list as a plain function from facts to an optional
 * hero. The tests cover which fact wins, the title and button that result, and whether the banner
 * also stands in for an empty list. The last test covers the header and section titles, which take
 * the same filter and uncommitted switch.
 */
#include <gtest/gtest.h>

#include "QuorUI/window/HomeHero.hpp"

namespace quor {
namespace {

using Facts = HomeHero::Facts;
using Action = HomeHero::Action;

TEST(HomeHero, TheUnfilteredViewHasNoHeroAndTheUncommittedSwitchDecidesFirst) {
  EXPECT_EQ(HomeHero::of(Facts{}), std::nullopt);
  // Both facts could pick a banner. The running filter alone would give "Nothing is running", so
  // the title below shows that the switch wins.
  const auto hero = HomeHero::of(Facts{.filter = ProjectFilter::running, .showOnlyUncommitted = true});
  ASSERT_TRUE(hero);
  EXPECT_EQ(hero->title, "Unsaved changes");
  EXPECT_EQ(hero->button->action, Action::showAllProjects);
}

TEST(HomeHero, EachFilterHasItsBannerAndOneWayOn) {
  // A null action means the banner has no button, and buttonTitle is then not compared.
  struct Case {
    Facts facts;
    const char* title;
    std::optional<Action> action;
    const char* buttonTitle;
  };
  // The running filter has three outcomes: services running give "Stop all", with "1 service" in
  // the singular; none running but a last run name gives "Run api"; neither gives a banner without
  // a button.
  const std::vector<Case> cases{
      {{.filter = ProjectFilter::flutter}, "Simulators & emulators", Action::refreshDevices, "Refresh devices"},
      {{.filter = ProjectFilter::fullStack}, "Both ends, one click", Action::addProject, "Add project"},
      {{.filter = ProjectFilter::running, .runningServices = 3, .anyProjectRunning = true}, "3 services running",
       Action::stopAll, "Stop all"},
      {{.filter = ProjectFilter::running, .runningServices = 1, .anyProjectRunning = true}, "1 service running",
       Action::stopAll, "Stop all"},
      {{.filter = ProjectFilter::running, .lastRunName = "api"}, "Nothing is running", Action::runLast, "Run api"},
      {{.filter = ProjectFilter::running}, "Nothing is running", std::nullopt, ""},
      {{.filter = ProjectFilter::pinned, .pinnedProjects = 1}, "1 pinned project", Action::addWidget, "Add the widget"},
      {{.filter = ProjectFilter::pinned}, "Keep favourites close", Action::browseProjects, "Browse projects"},
  };
  for (const auto& c : cases) {
    const auto hero = HomeHero::of(c.facts);
    ASSERT_TRUE(hero) << c.title;
    EXPECT_EQ(hero->title, c.title);
    // Mapping a missing button to nullopt lets one comparison catch both an absent button and an
    // unexpected one.
    EXPECT_EQ(hero->button ? std::optional(hero->button->action) : std::nullopt, c.action) << c.title;
    if (hero->button) {
      EXPECT_EQ(hero->button->title, c.buttonTitle);
    }
  }
}

// One empty state per view: a banner that already says "nothing here" stands alone.
TEST(HomeHero, OnlyTheBannersOfAnEmptyFilterCoverTheEmptyList) {
  // The pinned filter shows the rule: with no pins its banner covers the empty list, with 2 pins
  // it does not. The uncommitted switch turns it off even where the running filter alone would
  // cover.
  const std::vector<std::pair<Facts, bool>> cases{
      {{.filter = ProjectFilter::running}, true},
      {{.filter = ProjectFilter::running, .lastRunName = "api"}, true},
      {{.filter = ProjectFilter::pinned}, true},
      {{.filter = ProjectFilter::running, .runningServices = 1, .anyProjectRunning = true}, false},
      {{.filter = ProjectFilter::pinned, .pinnedProjects = 2}, false},
      {{.filter = ProjectFilter::fullStack}, false},
      {{.filter = ProjectFilter::flutter}, false},
      {{.filter = ProjectFilter::running, .showOnlyUncommitted = true}, false},
  };
  // The result is dereferenced unchecked, so each case must have a hero; default Facts would not
  // fit in this table.
  for (const auto& [facts, covers] : cases) EXPECT_EQ(HomeHero::of(facts)->coversEmptyList, covers) << HomeHero::of(facts)->title;
}

// Without a filter the header and the section differ, "Projects" against "All Projects"; with the
// switch on, both read "Unsaved changes" despite the pinned filter.
TEST(HomeHero, TheTitlesOfTheHeaderAndTheSection) {
  EXPECT_EQ(HomeTitles::header(ProjectFilter::all, false), "Projects");
  EXPECT_EQ(HomeTitles::section(ProjectFilter::all, false), "All Projects");
  EXPECT_EQ(HomeTitles::header(ProjectFilter::fullStack, false), "Full-stack");
  EXPECT_EQ(HomeTitles::header(ProjectFilter::pinned, true), "Unsaved changes");
  EXPECT_EQ(HomeTitles::section(ProjectFilter::pinned, true), "Unsaved changes");
}

}  // namespace
}  // namespace quor
