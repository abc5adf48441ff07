// The start page on a real model: each value puts the model where it names; a project value
// waits for the scan; a name no project has changes nothing.
#include <gtest/gtest.h>

#include "QuorUI/shell/StartPage.hpp"
#include "QuorUITests/app/AppModelFixture.hpp"

namespace quor {
namespace {

// Puts start page values through parsing and then onto the fixture's model, as text, so both steps
// are tested together.
class StartPageTest : public test::AppModelFixture {
 protected:
  // A failed ASSERT returns from this helper only: the target is not read, but the calling test
  // goes on.
  void apply(const std::string& value) {
    auto target = StartPage::parse(value);
    ASSERT_TRUE(target) << value;
    StartPage::apply(*model, *target);
  }
};

// One model takes all the values in turn, so each must also replace what the one before left.
// "running" has to leave the settings page for home, where the filter applies.
TEST_F(StartPageTest, EachValueOpensItsPageFilterOrSheet) {
  makeModel();
  apply("ai");
  EXPECT_EQ(model->page.get(), AppPage::ai());
  apply("tasks");
  EXPECT_EQ(model->page.get(), AppPage::tasks());
  apply("settings");
  EXPECT_EQ(model->page.get(), AppPage::settings(SettingsSection::ai));
  apply("running");
  EXPECT_EQ(model->page.get(), AppPage::home());
  EXPECT_EQ(model->filter.get(), ProjectFilter::running);
  apply("flutter");
  EXPECT_EQ(model->filter.get(), ProjectFilter::flutter);
  apply("pinned");
  EXPECT_EQ(model->filter.get(), ProjectFilter::pinned);
  apply("add-project");
  EXPECT_EQ(model->sheet.get(), AppSheet::addProject(AddProjectMode::newFolder));
  apply("widgets-how-to");
  EXPECT_EQ(model->sheet.get(), AppSheet::widgetsHowTo());
}

TEST_F(StartPageTest, AProjectValueWaitsForTheScanAndOpensTheProjectOfThatName) {
  // The Procfile is what makes the folder a project for the scan.
  root.write("Shop/Procfile", "web: sleep 1\n");
  makeModel();
  apply("project:Shop");
  EXPECT_EQ(model->page.get(), AppPage::home()) << "nothing is scanned yet";
  scan();
  apply("project:Shop");
  ASSERT_EQ(model->page.get().kind, AppPage::Kind::project);
  EXPECT_EQ(model->page.get(), AppPage::project(model->projects.get().front().id));
  // The panel stays closed, as the value was "project:" and not "project-ai:".
  EXPECT_FALSE(model->aiPanelProjectID.get());
  // An unknown name leaves Shop's page open rather than going home.
  apply("project:Nowhere");
  EXPECT_EQ(model->page.get(), AppPage::project(model->projects.get().front().id));
}

}  // namespace
}  // namespace quor
