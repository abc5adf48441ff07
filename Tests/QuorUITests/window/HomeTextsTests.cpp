/*
 * Pins the exact English wording HomeTexts builds from counts, flags and filters, without a window
 * or model, so a changed plural or separator fails here.
 */
#include <gtest/gtest.h>

#include "QuorUI/window/HomeTexts.hpp"

namespace quor {
namespace {

TEST(HomeTexts, TheSummaryCountsProjectsAndRunningServices) {
  struct Case {
    int projects, running;
    // Decides the line at zero projects, "Looking for projects…" or "0 projects"; with 3 already
    // found, a running scan still gives "3 projects".
    bool scanning;
    const char* line;
  };
  // A running count of zero is left out, and 1200 gets no thousands separator.
  for (const auto& c : {Case{0, 0, true, "Looking for projects…"}, Case{0, 0, false, "0 projects"},
                        Case{3, 0, true, "3 projects"}, Case{1, 0, false, "1 project"},
                        Case{12, 3, false, "12 projects · 3 running"}, Case{1, 1, false, "1 project · 1 running"},
                        Case{1200, 0, false, "1200 projects"}})
    EXPECT_EQ(HomeTexts::summary(c.projects, c.running, c.scanning), c.line) << c.line;
}

TEST(HomeTexts, HeroTitlesCountInTheSingularOnlyForOne) {
  EXPECT_EQ(HomeTexts::servicesRunning(1), "1 service running");
  EXPECT_EQ(HomeTexts::servicesRunning(3), "3 services running");
  EXPECT_EQ(HomeTexts::pinnedProjects(1), "1 pinned project");
  EXPECT_EQ(HomeTexts::pinnedProjects(10), "10 pinned projects");
  // Looks just for the shortcut, so the sentence around it can be reworded.
  EXPECT_NE(HomeTexts::pinnedExplanation().find("(Ctrl+Alt+Super+L)"), std::string::npos);
}

TEST(HomeTexts, ASearchSaysWhichProjectsItSearched) {
  struct Case {
    int results;
    ProjectFilter page;
    const char* said;
  };
  // Noun and verb change together: 1 gives "project matches", 0 and 3 give "projects match", with
  // zero written as "No". The filter all adds no word.
  for (const auto& c : {Case{0, ProjectFilter::all, "No projects match"}, Case{1, ProjectFilter::all, "1 project matches"},
                        Case{3, ProjectFilter::all, "3 projects match"},
                        Case{0, ProjectFilter::running, "No running projects match"},
                        Case{1, ProjectFilter::pinned, "1 pinned project matches"},
                        Case{2, ProjectFilter::flutter, "2 Flutter projects match"}})
    EXPECT_EQ(HomeTexts::matches(c.results, c.page), c.said);
  EXPECT_EQ(HomeTexts::stopped(1), "Stopped 1 service.");
  EXPECT_EQ(HomeTexts::stopped(2), "Stopped 2 services.");
}

TEST(HomeTexts, ASidebarCountOfZeroShowsNothing) {
  EXPECT_EQ(HomeTexts::sidebarCount(0), "");
  EXPECT_EQ(HomeTexts::sidebarCount(12), "12");
}

// A zero is dropped here as in sidebarCount, so the two must change together.
TEST(HomeTexts, ASidebarRowIsReadWithTheCountItShows) {
  EXPECT_EQ(HomeTexts::sidebarRowName("Running", 2), "Running, 2");
  EXPECT_EQ(HomeTexts::sidebarRowName("Pinned", 0), "Pinned");
}

}  // namespace
}  // namespace quor
