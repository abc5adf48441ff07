#include <gtest/gtest.h>

#include <filesystem>

#include "QuorCore/settings/SettingsStore.hpp"
#include "QuorCore/tasks/TaskStore.hpp"
#include "Support/TestEnvironment.hpp"

namespace quor {
namespace {

// Settings kept in a dotfiles folder and linked into the support folder: a pin lands in the
// dotfiles copy, and the link stays, so the next start reads it from there.
TEST(LinkedStores, APinIsWrittenToTheSettingsTheLinkNames) {
  test::TempDir dir;
  SettingsStore original(dir / "dotfiles/settings.json");
  original.save();
  std::filesystem::create_symlink("../dotfiles/settings.json", dir / dir.makeFolder("support") / "settings.json");

  SettingsStore store(dir / "support/settings.json");
  store.settings().modify([](AppSettings& settings) { settings.pinnedProjectIDs.push_back("/p/shop"); });
  store.save();

  EXPECT_TRUE(std::filesystem::is_symlink(dir / "support/settings.json"));
  EXPECT_EQ(SettingsStore(dir / "dotfiles/settings.json").settings().get().pinnedProjectIDs,
            std::vector<std::string>{"/p/shop"});
}

// A task file the user made private (its notes may hold secrets) stays private as tasks change.
TEST(LinkedStores, APrivateTaskFileStaysPrivate) {
  test::TempDir dir;
  const auto file = dir.write("tasks.json", "[]");
  std::filesystem::permissions(file, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  TaskStore store(file);
  store.add("Rotate the API key", "the old one is in the notes", "/p/shop", "shop");
  store.finishWrites();
  ASSERT_EQ(TaskStore(file).tasks().size(), 1u);
  EXPECT_EQ(std::filesystem::status(file).permissions(),
            std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

}  // namespace
}  // namespace quor
