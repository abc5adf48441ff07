#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <vector>

#include "QuorCore/setup/UnfinishedSetups.hpp"
#include "Support/TestEnvironment.hpp"

namespace quor {
namespace {

using Plan = CommandBuilder::InstallPlan;

std::size_t asideCopies(const std::filesystem::path& folder) {
  std::size_t found = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    if (entry.path().filename().string().starts_with("unfinished-setups.json.unreadable-")) ++found;
  return found;
}

TEST(UnfinishedSetups, WhatIsRememberedOutlivesARestartUntilItIsForgotten) {
  test::TempDir folder;
  const auto file = folder / "unfinished-setups.json";
  const Plan api{folder / "it's api", "python3 -m venv .venv && .venv/bin/python -m pip install -r requirements.txt"};
  const Plan web{folder / "web", "npm install"};
  const std::vector<std::filesystem::path> markers{folder / "web" / "node_modules"};
  {
    UnfinishedSetups setups(file);
    EXPECT_FALSE(setups.isUnfinished(api, {}));
    setups.remember(api, std::nullopt);
    setups.remember(web, InstallMarkerState::of(markers));
  }
  {
    UnfinishedSetups setups(file);
    EXPECT_TRUE(setups.isUnfinished(api, {}));
    EXPECT_TRUE(setups.isUnfinished(web, markers));
    EXPECT_FALSE(setups.isUnfinished(Plan{folder / "web", "pnpm install"}, markers));
    setups.forget(web);
  }
  UnfinishedSetups setups(file);
  EXPECT_TRUE(setups.isUnfinished(api, {}));
  EXPECT_FALSE(setups.isUnfinished(web, markers));
}

// Each entry of the tree an hour old: the clock that stamps changes moves in steps of
// milliseconds, and a change right after the state was taken must still tell.
void age(const std::filesystem::path& tree) {
  const auto then = std::filesystem::file_time_type::clock::now() - std::chrono::hours(1);
  std::filesystem::last_write_time(tree, then);
  for (const auto& entry : std::filesystem::recursive_directory_iterator(tree))
    std::filesystem::last_write_time(entry.path(), then);
}

// Packages installed some other way after a failed setup (in a terminal) end its memory: its
// markers no longer look as the failure left them, down to a Python environment's packages. The
// same after an install the program's end cut short: the first look after it takes the state.
TEST(UnfinishedSetups, MarkersChangedSinceTheFailureEndItsMemory) {
  test::TempDir folder;
  const auto file = folder / "unfinished-setups.json";
  const auto sitePackages = folder / "api" / ".venv" / "lib" / "python3.11" / "site-packages";
  std::filesystem::create_directories(sitePackages);
  age(folder / "api");
  const Plan api{folder / "api", "python3 -m venv .venv && .venv/bin/python -m pip install -r requirements.txt"};
  const std::vector<std::filesystem::path> apiMarkers{folder / "api" / ".venv", folder / "api" / "venv"};
  const Plan web{folder / "web", "npm install"};
  const std::vector<std::filesystem::path> webMarkers{folder / "web" / "node_modules"};
  {
    UnfinishedSetups setups(file);
    setups.remember(api, InstallMarkerState::of(apiMarkers));
    setups.remember(web, std::nullopt);
  }
  UnfinishedSetups setups(file);
  EXPECT_TRUE(setups.isUnfinished(api, apiMarkers));
  EXPECT_TRUE(setups.isUnfinished(web, webMarkers));

  std::filesystem::create_directory(sitePackages / "flask");
  std::filesystem::create_directories(folder / "web" / "node_modules" / "left-pad");
  EXPECT_FALSE(setups.isUnfinished(api, apiMarkers));
  EXPECT_FALSE(setups.isUnfinished(web, webMarkers));
  EXPECT_FALSE(UnfinishedSetups(file).isUnfinished(api, apiMarkers)) << "forgotten for good";
}

TEST(UnfinishedSetups, AFileItCannotReadIsKeptAsideBeforeTheFirstWrite) {
  test::TempDir folder;
  const auto file = folder / "unfinished-setups.json";
  std::ofstream(file) << "{ not a list";
  UnfinishedSetups setups(file);
  EXPECT_EQ(asideCopies(folder.path()), 0u);
  setups.remember(Plan{folder / "web", "npm install"}, std::nullopt);
  EXPECT_EQ(asideCopies(folder.path()), 1u);
  EXPECT_TRUE(UnfinishedSetups(file).isUnfinished(Plan{folder / "web", "npm install"}, {}));
}

}  // namespace
}  // namespace quor
