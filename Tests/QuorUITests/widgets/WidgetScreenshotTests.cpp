// Screenshots of every widget in every family, light and dark, with data and empty, for a
// person to look at: written only when QUOR_SHOTS_DIR is set.
#include <gtest/gtest.h>

#include "QuorUITests/widgets/WidgetSupport.hpp"

namespace quor::test {
namespace {

// Adds nothing to WidgetTest; the separate name only gives these shots a test suite of their own.
class WidgetScreenshotTest : public WidgetTest {};

TEST_F(WidgetScreenshotTest, EveryKindAndFamilyLightAndDark) {
  const auto folder = shotsFolder();
  // GTEST_SKIP returns from the test here, so a run without the folder setting creates no
  // directory and opens no window.
  if (folder.empty()) GTEST_SKIP() << "set QUOR_SHOTS_DIR to write screenshots";
  std::filesystem::create_directories(folder);
  // The data mixes a service without a port, long project and task names, and both done and open
  // tasks, so one set of images covers these layouts.
  WidgetSnapshot busy{
      .running = {{"Mirelo", ServiceKind::frontend, 5173},
                  {"Mirelo", ServiceKind::backend, 8000},
                  {"A project with a rather long name", ServiceKind::backend, std::nullopt},
                  {"Tovesk", ServiceKind::docker, 5432},
                  {"KRTW", ServiceKind::app, 3000}},
      .pinned = {{"a", "Mirelo"}, {"b", "Tovesk"}, {"c", "KRTW"}, {"d", "A project with a long name"}, {"e", "Shop"}},
      .tasks = {{"Fix login on Safari", "Mirelo", true},
                {"Add dark mode", "Tovesk", false},
                {"Write the release notes for the spring version", "KRTW", false},
                {"Update dependencies", "Shop", false},
                {"Check the Android build", "Tovesk", false},
                {"Rename the staging bucket", "KRTW", false}},
      .openTaskCount = 3};
  // The empty state is a default snapshot that is really published, so it replaces the busy one in
  // the same support folder.
  for (const auto& [state, snapshot] : std::vector<std::pair<std::string, WidgetSnapshot>>{{"busy", busy}, {"empty", {}}}) {
    publish(snapshot);
    for (bool dark : {false, true})
      for (const auto& widget : QuorWidgetsBundle::widgets())
        for (auto family : widget.families) {
          // This reference lasts for one pass only, because the next open destroys the window.
          auto& shown = open(widget.kind, family);
          // open also makes a new ThemeRoot, so the appearance has to be applied after it on each
          // pass.
          themeRoot->apply(ThemeID::ember, dark ? AppearanceMode::dark : AppearanceMode::light);
          // Past the controls' colour transitions.
          waitUntil([] { return false; }, 400);
          // Kind, family, state and appearance all go into the name, so no pass overwrites
          // another's image; one name ends in "-busy-dark.png".
          const auto name = std::string(rawValue(widget.kind)) + "-" + std::string(rawValue(family)) + "-" + state +
                            (dark ? "-dark" : "-light") + ".png";
          EXPECT_TRUE(screenshot(shown.frame(), folder / name)) << name;
        }
  }
}

}  // namespace
}  // namespace quor::test
