// Resuming the last run: a Flutter project's device was not kept, so the project page opens
// (where a device is chosen) instead of a run without one; a run that found no folder is none.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "QuorUITests/app/AppModelFixture.hpp"

namespace quor {
namespace {

class ResumeTest : public test::AppModelFixture {};

TEST_F(ResumeTest, AFlutterLastRunOpensTheProjectPageAndStartsNothing) {
  root.write("phone/pubspec.yaml", "name: phone\ndependencies:\n  flutter:\n    sdk: flutter\n");
  root.write("phone/.dart_tool/package_config.json", "{}");
  makeModel();
  scan();
  const auto phone = projectNamed("phone");
  model->settings().settings().modify([&](AppSettings& settings) { settings.lastRun = LastRun{phone.id, "Flutter"}; });

  blockOn(model->perform(CTAID::resume));
  EXPECT_EQ(model->page.get(), AppPage::project(phone.id));
  EXPECT_EQ(model->detailTab.get(), DetailTab::overview);
  EXPECT_GE(desktop->raises, 1) << "the main window comes forward";
  EXPECT_TRUE(model->processes().states().empty());
  EXPECT_FALSE(model->setup.get().has_value());
}

// A run of a project whose folder went since the scan fails with "Folder not found": running it
// again would only fail again, so it is no run to pick up.
TEST_F(ResumeTest, ARunThatFoundNoFolderIsNotOfferedAgain) {
  addFrontend("gone", serverCommand(45893));
  makeModel();
  scan();
  const auto gone = projectNamed("gone");
  blockOn(model->run(gone, {ServiceKind::frontend}, std::nullopt));
  blockOn(model->stop(gone));
  const auto offered = model->visibleCTAs();
  ASSERT_TRUE(std::ranges::find(offered, CTAID::resume) != offered.end());

  std::filesystem::remove_all(gone.root);
  blockOn(model->run(gone, {ServiceKind::frontend}, std::nullopt));
  const auto failedToFindTheFolder = [&] {
    for (const auto& [id, state] : model->processes().states())
      if (id.projectID == gone.id && state.message().starts_with("Folder not found: ")) return true;
    return false;
  };
  ASSERT_TRUE(test::eventually(failedToFindTheFolder));
  const auto shown = model->visibleCTAs();
  EXPECT_TRUE(std::ranges::find(shown, CTAID::resume) == shown.end());
  EXPECT_FALSE(model->ctaContext().lastRunName);
}

}  // namespace
}  // namespace quor
