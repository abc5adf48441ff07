#include <gtest/gtest.h>

#include <fstream>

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
  {
    UnfinishedSetups setups(file);
    EXPECT_FALSE(setups.contains(api));
    setups.remember(api);
    setups.remember(web);
  }
  {
    UnfinishedSetups setups(file);
    EXPECT_TRUE(setups.contains(api));
    EXPECT_TRUE(setups.contains(web));
    EXPECT_FALSE(setups.contains(Plan{folder / "web", "pnpm install"}));
    setups.forget(web);
  }
  UnfinishedSetups setups(file);
  EXPECT_TRUE(setups.contains(api));
  EXPECT_FALSE(setups.contains(web));
}

TEST(UnfinishedSetups, AFileItCannotReadIsKeptAsideBeforeTheFirstWrite) {
  test::TempDir folder;
  const auto file = folder / "unfinished-setups.json";
  std::ofstream(file) << "{ not a list";
  UnfinishedSetups setups(file);
  EXPECT_EQ(asideCopies(folder.path()), 0u);
  setups.remember(Plan{folder / "web", "npm install"});
  EXPECT_EQ(asideCopies(folder.path()), 1u);
  EXPECT_TRUE(UnfinishedSetups(file).contains(Plan{folder / "web", "npm install"}));
}

}  // namespace
}  // namespace quor
