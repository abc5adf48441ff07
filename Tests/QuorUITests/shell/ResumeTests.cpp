// Resuming the last run of a Flutter project: its device was not kept, so the project page
// opens (where a device is chosen) instead of a run without one.
#include <gtest/gtest.h>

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

}  // namespace
}  // namespace quor
