/*
 * Pins down the exact strings that identify a page and a modal layer, comparing PageKey's results
 * for hand-built values without opening a window.
 */
#include <gtest/gtest.h>

#include "QuorUI/window/PageKey.hpp"

namespace quor {
namespace {

TEST(PageKey, NamesThePageTheFilterAndTheUncommittedSwitch) {
  EXPECT_EQ(PageKey::of(AppPage::home(), ProjectFilter::all, false), "home|All Projects|false");
  // The page's own argument sits in parentheses, and the filter and the switch follow after bars,
  // so a change to any one of the three gives a new key.
  EXPECT_EQ(PageKey::of(AppPage::project("/p/api"), ProjectFilter::running, true), "project(/p/api)|Running|true");
  EXPECT_EQ(PageKey::of(AppPage::settings(SettingsSection::git), ProjectFilter::flutter, false),
            "settings(Git)|Flutter|false");
  // Different pages never share a key; equal ones always do.
  EXPECT_NE(PageKey::of(AppPage::project("/p/a"), ProjectFilter::all, false),
            PageKey::of(AppPage::collection("/p/a"), ProjectFilter::all, false));
  // Two sections of the same settings page must differ too, since the section is part of the key.
  EXPECT_NE(PageKey::of(AppPage::settings(SettingsSection::git), ProjectFilter::all, false),
            PageKey::of(AppPage::settings(SettingsSection::ai), ProjectFilter::all, false));
  EXPECT_EQ(PageKey::of(AppPage::folder("/x"), ProjectFilter::all, false),
            PageKey::of(AppPage::folder("/x"), ProjectFilter::all, false));
}

TEST(PageKey, TheSetupWinsOverASheetAndASheetOverAModal) {
  const auto add = AppSheet::addProject(AddProjectMode::clone);
  // All three are given here, and the sheet and the modal leave no trace in the key.
  EXPECT_EQ(PageKey::modal(std::string("/p/api"), add, std::string("U")), "setup-/p/api");
  EXPECT_EQ(PageKey::modal(std::nullopt, add, std::string("U")), "add-clone");
  EXPECT_EQ(PageKey::modal(std::nullopt, AppSheet::widgetsHowTo(), std::nullopt), "widgets");
  EXPECT_EQ(PageKey::modal(std::nullopt, std::nullopt, std::string("U")), "modal-U");
  // With nothing to present the result is nullopt, not an empty key.
  EXPECT_EQ(PageKey::modal(std::nullopt, std::nullopt, std::nullopt), std::nullopt);
}

}  // namespace
}  // namespace quor
