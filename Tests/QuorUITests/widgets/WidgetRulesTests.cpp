// The widgets' rules without a display: the command line, the three configurations, how many
// rows each family shows, the run link, and the provider's reading of the snapshot file.
#include <gtest/gtest.h>

#include <cmath>

#include "QuorCore/widgets/SharedContainer.hpp"
#include "QuorUI/app/RunLink.hpp"
#include "Support/TestEnvironment.hpp"
#include "widgets/QuickLaunchView.hpp"
#include "widgets/RunningServicesView.hpp"
#include "widgets/SnapshotProvider.hpp"
#include "widgets/TasksView.hpp"
#include "widgets/WidgetBackgrounds.hpp"
#include "widgets/WidgetOptions.hpp"

namespace quor {
namespace {

using enum WidgetFamily;

// Each case pairs an argument list with the options it must yield. An empty optional stands for a
// refusal, so accepted and refused command lines go through the same comparison.
TEST(WidgetOptions, TheCommandLineNamesAKindAndAFamilyQuickLaunchHasNoLarge) {
  struct Case {
    std::vector<std::string> arguments;
    std::optional<WidgetOptions> options;
  };
  // The accepted cases show that a missing `--family` means small, that the flags come in either
  // order and that preview is off unless asked for. The refused ones cover a size the kind lacks,
  // a kind in the wrong letter case, an unknown size, a flag without its value, a missing kind and
  // an unknown flag beside a valid kind.
  const std::vector<Case> cases{
      {{"--kind", "Tasks", "--family", "medium"}, WidgetOptions{WidgetKind::tasks, systemMedium, false}},
      {{"--kind", "RunningServices", "--family", "large", "--preview"},
       WidgetOptions{WidgetKind::runningServices, systemLarge, true}},
      {{"--kind", "QuickLaunch"}, WidgetOptions{WidgetKind::quickLaunch, systemSmall, false}},
      {{"--family", "medium", "--kind", "QuickLaunch"}, WidgetOptions{WidgetKind::quickLaunch, systemMedium, false}},
      {{"--kind", "QuickLaunch", "--family", "large"}, std::nullopt},
      {{"--kind", "quicklaunch"}, std::nullopt},
      {{"--kind", "Tasks", "--family", "huge"}, std::nullopt},
      {{"--kind"}, std::nullopt},
      {{"--family", "small"}, std::nullopt},
      {{"--kind", "Tasks", "--colour", "red"}, std::nullopt},
  };
  for (const auto& [arguments, expected] : cases) {
    const auto parsed = WidgetOptions::parse(arguments);
    // `parse` returns either options or a message. `get_if` gives null for a message, which the
    // next line turns into an empty optional.
    const auto* options = std::get_if<WidgetOptions>(&parsed);
    EXPECT_EQ(options ? std::optional(*options) : std::nullopt, expected) << ::testing::PrintToString(arguments);
  }
  // `std::get` throws if the arguments were accepted after all, so this also fails when the
  // refusal is lost. The program prints this text after its own name.
  EXPECT_EQ(std::get<std::string>(WidgetOptions::parse({"--kind", "QuickLaunch", "--family", "large"})),
            "Quick Launch has no large size");
}

TEST(WidgetBundle, ThreeWidgetsWithTheirKindsNamesFamiliesAndBackgrounds) {
  const auto& widgets = QuorWidgetsBundle::widgets();
  // An assertion, not an expectation: the lines below index up to 2 and must not run on a shorter
  // list. The order of the widgets is part of what is checked.
  ASSERT_EQ(widgets.size(), 3u);
  EXPECT_EQ(rawValue(widgets[0].kind), "RunningServices");
  EXPECT_EQ(widgets[0].displayName, "Running Services");
  EXPECT_EQ(widgets[0].description, "Your live dev servers and their ports.");
  EXPECT_EQ(widgets[0].background, WidgetBackground::brandGradient);
  EXPECT_EQ(rawValue(widgets[1].kind), "QuickLaunch");
  EXPECT_EQ(widgets[1].description, "Start your pinned projects with one click.");
  EXPECT_EQ(widgets[1].families, (std::vector{systemSmall, systemMedium}));
  EXPECT_EQ(widgets[1].background, WidgetBackground::soft);
  EXPECT_EQ(rawValue(widgets[2].kind), "Tasks");
  EXPECT_EQ(widgets[2].description, "What you've finished and what's still open across your projects.");
  EXPECT_EQ(widgets[2].families, (std::vector{systemSmall, systemMedium, systemLarge}));
}

TEST(WidgetFamilies, EachFamilyShowsItsNumberOfRows) {
  struct Case {
    WidgetFamily family;
    std::size_t services;
    std::size_t tasks;
    int columns;
    std::size_t cells;
  };
  // Cells divided by columns gives three rows in each family: 3 / 1 for small, 6 / 2 for medium
  // and large. Quick Launch's grid answers for large too, although its widget offers no such size.
  for (const auto& [family, services, tasks, columns, cells] : std::vector<Case>{
           {systemSmall, 3, 3, 1, 3}, {systemMedium, 3, 4, 2, 6}, {systemLarge, 8, 9, 2, 6}}) {
    EXPECT_EQ(RunningServicesView::limit(family), services);
    EXPECT_EQ(TasksView::limit(family), tasks);
    EXPECT_EQ(QuickLaunchView::grid(family).columns, columns);
    EXPECT_EQ(QuickLaunchView::grid(family).cells, cells);
  }
}

// The port is optional. With one, the kind is left out of the text; without one, the kind's name
// takes its place.
TEST(RunningServicesRows, APortShowsAfterAColonAStartingServiceShowsItsKind) {
  EXPECT_EQ(RunningServicesView::addressText({"Mirelo", ServiceKind::frontend, 5173}), ":5173");
  EXPECT_EQ(RunningServicesView::addressText({"Mirelo", ServiceKind::backend, std::nullopt}), "backend");
  EXPECT_EQ(RunningServicesView::addressText({"Shop", ServiceKind::docker, std::nullopt}), "docker");
}

TEST(RunningServicesRows, AScreenReaderHearsThePortAsALocalAddress) {
  EXPECT_EQ(RunningServicesView::spokenText({"Mirelo", ServiceKind::frontend, 5173}), "Mirelo, localhost:5173");
  EXPECT_EQ(RunningServicesView::spokenText({"Shop", ServiceKind::docker, std::nullopt}), "Shop, docker");
}

TEST(QuickLaunchLinks, IdsAreEncodedSoThatTheyArriveUnchanged) {
  // Slashes stay readable in the link, while a space becomes `%20`.
  EXPECT_EQ(QuickLaunchView::url("/home/u/my app"), "brantic://run?project=/home/u/my%20app");
  // Each id holds something that would change meaning if left bare in a query: `&project=/q` would
  // start a second parameter, `#` would cut the link off, and a final `%` would look like the
  // start of an escape.
  for (std::string id : {"/p/a+b", "/p/a&project=/q", "/p/a#b", "/p/two words", "/p/ünï cödé", "/p/50%"}) {
    const auto link = QuickLaunchView::url(id);
    // The search starts after the first `=`, the one that ends the parameter's name, so an `=`
    // inside the id stays within the checked part. `%` is not in this list because the escapes
    // themselves contain it.
    for (char unsafe : std::string("+&# "))
      EXPECT_EQ(link.substr(link.find('=') + 1).find(unsafe), std::string::npos) << link;
    EXPECT_EQ(RunLink::projectID(link), id) << link;
  }
}

class SnapshotProviderTest : public ::testing::Test {
 protected:
  // The variable outlives a test, so it is set again before each one, pointing at the folder of
  // that test's own fixture.
  void SetUp() override { setenv("QuorSupportDir", support.path().c_str(), 1); }
  test::TempDir support;
};

TEST_F(SnapshotProviderTest, APreviewShowsTheSampleEvenWhenAFileExists) {
  WidgetSnapshot written;
  // Seven differs from the sample's count of 3, so the number alone tells whether a snapshot came
  // from the file or from the sample.
  written.openTaskCount = 7;
  SharedContainer::write(written, support.path());
  const auto preview = SnapshotProvider::snapshot(true).snapshot;
  EXPECT_EQ(preview, SnapshotProvider::placeholderSample());
  EXPECT_EQ(preview.running.size(), 2u);
  EXPECT_EQ(preview.running[0].port, 5173);
  EXPECT_EQ(preview.running[1].port, 8000);
  EXPECT_EQ(preview.pinned.size(), 3u);
  EXPECT_EQ(preview.tasks.size(), 2u);
  EXPECT_EQ(preview.openTaskCount, 3);
  EXPECT_EQ(SnapshotProvider::snapshot(false).snapshot.openTaskCount, 7);
  EXPECT_EQ(SnapshotProvider::timeline().entries.at(0).snapshot.openTaskCount, 7) << "timelines read the file";
}

TEST_F(SnapshotProviderTest, ATimelineHoldsOneEntryAsWrittenAndReloadsAfter900Seconds) {
  // Zed stands before Abc, and the count is 0 beside a listed task. A provider that sorted the
  // services by name or counted the tasks itself would not return an equal snapshot.
  const WidgetSnapshot written{.running = {{"Zed", ServiceKind::backend, std::nullopt}, {"Abc", ServiceKind::app, 3000}},
                               .pinned = {},
                               .tasks = {{"Ship", "Zed", false}},
                               .openTaskCount = 0};
  SharedContainer::write(written, support.path());
  const auto timeline = SnapshotProvider::timeline();
  ASSERT_EQ(timeline.entries.size(), 1u);
  EXPECT_EQ(timeline.entries[0].snapshot, written) << "neither sorted nor trimmed";
  // The reload time may come from a slightly later clock reading than the entry's date, hence a
  // window: for an entry at 12:00:00, from 12:15:00 up to but not including 12:15:05.
  EXPECT_GE(timeline.reloadAfter, timeline.entries[0].date + std::chrono::seconds(900));
  EXPECT_LT(timeline.reloadAfter, timeline.entries[0].date + std::chrono::seconds(905));
}

TEST_F(SnapshotProviderTest, AMissingOrUnreadableFileGivesTheEmptySnapshot) {
  // Nothing has been written yet, so this is the missing file. The loop then covers an empty file,
  // text that is not JSON, JSON of the wrong outer type and an object whose member has the wrong
  // type.
  EXPECT_EQ(SnapshotProvider::timeline().entries.at(0).snapshot, WidgetSnapshot{});
  for (const char* bytes : {"", "not json", "[1,2]", "{\"running\": 5}"}) {
    support.write("widget-snapshot.json", bytes);
    EXPECT_EQ(SnapshotProvider::snapshot(false).snapshot, WidgetSnapshot{}) << bytes;
  }
}

TEST(WidgetBackgrounds, TheGlowIsStrongerInDarkAndTheGradientReachesTheFarCorner) {
  const auto light = SoftBackground::glow(364, 170, false);
  const auto dark = SoftBackground::glow(364, 170, true);
  EXPECT_FLOAT_EQ(light.opacity, 0.12f);
  EXPECT_FLOAT_EQ(dark.opacity, 0.2f);
  // The glow sits off centre: 90 to the right of the middle (364 / 2 = 182) and 60 above it (170 /
  // 2 = 85, so y is 25).
  EXPECT_FLOAT_EQ(light.centreX, 182 + 90);
  EXPECT_FLOAT_EQ(light.centreY, 85 - 60);
  EXPECT_FLOAT_EQ(light.diameter, 160);
  EXPECT_FLOAT_EQ(SoftBackground::glow(170, 120, false).diameter, 120) << "no taller than the widget";

  const auto square = Brand::gradientEnd(170, 170);
  EXPECT_FLOAT_EQ(square.x, 170);
  EXPECT_FLOAT_EQ(square.y, 170);
  // On a wide widget the colour lines run parallel to the other diagonal: the far corner and
  // the end point lie on the same line.
  const auto wide = Brand::gradientEnd(364, 170);
  const float alongX = wide.x, alongY = wide.y;
  // The product is zero when the line from the end point to the far corner is at right angles to
  // the gradient, which puts both on one colour line. With colour lines parallel to the diagonal,
  // the end point is roughly (130, 279), below the widget itself. The tolerance absorbs float
  // rounding in products of about 30000.
  EXPECT_NEAR((364 - alongX) * alongX + (170 - alongY) * alongY, 0, 0.5);
}

// The gradient's colour runs through its three stops, and a text on it gets a shade of the deep
// end only where it needs one, just as strong as it needs: white reads on the middle and the
// deep end as they are, not on the light end.
TEST(WidgetBackgrounds, AShadeUnderATextIsJustAsStrongAsItNeeds) {
  // Progress runs from 0 at the top left corner to 1 at the far one, and the middle stop lies at
  // 0.5.
  EXPECT_FLOAT_EQ(Brand::progressAt(170, 170, 0, 0), 0);
  EXPECT_FLOAT_EQ(Brand::progressAt(170, 170, 85, 85), 0.5f);
  EXPECT_FLOAT_EQ(Brand::progressAt(170, 170, 170, 170), 1);
  EXPECT_FLOAT_EQ(Brand::colourAt(0.5f).red, Brand::stops[1].red);
  EXPECT_FLOAT_EQ(Brand::colourAt(1).blue, Brand::stops[2].blue);

  const GdkRGBA white{1, 1, 1, 1}, faintWhite{1, 1, 1, 0.8f};
  EXPECT_FLOAT_EQ(Brand::shadeFor(white, Brand::stops[2]), 0);
  EXPECT_FLOAT_EQ(Brand::shadeFor(white, Brand::stops[1]), 0);
  // Kept as the yardstick for the fainter white below. The bounds leave room for small changes of
  // the colour while still demanding a visible but partial shade.
  const float light = Brand::shadeFor(white, Brand::stops[0]);
  EXPECT_GT(light, 0.3f);
  EXPECT_LT(light, 0.6f);
  EXPECT_GT(Brand::shadeFor(faintWhite, Brand::stops[0]), light) << "a fainter text needs a stronger shade";
}

// The shade runs with the gradient, so it draws no edge of its own (patches under each text
// showed as dark blocks against the widget's edge): as strong as each text on it needs all over
// that text's box, lightening only along the gradient, and gone past the furthest text.
TEST(WidgetBackgrounds, TheShadeRunsWithTheGradientAndHoldsUnderEveryText) {
  const GdkRGBA white{1, 1, 1, 1}, faintWhite{1, 1, 1, 0.85f};
  // Reads the shade at any progress by linear interpolation between neighbouring stops. Between
  // (0.2, 0.4) and (0.6, 0), progress 0.3 gives 0.4 - 0.4 * 0.1 / 0.4 = 0.3. Past the last stop
  // its strength holds. The list must not be empty.
  const auto strengthAt = [](const std::vector<Brand::ShadeStop>& stops, float progress) {
    for (std::size_t index = 1; index < stops.size(); ++index)
      if (progress <= stops[index].progress) {
        const auto& [from, to] = std::pair(stops[index - 1], stops[index]);
        const float span = to.progress - from.progress;
        // Two stops may share a progress; the later one's strength then counts, which avoids a
        // division by zero.
        return span > 0 ? from.strength + (to.strength - from.strength) * (progress - from.progress) / span : to.strength;
      }
    return stops.back().strength;
  };
  struct Case {
    const char* what;
    float width, height;
    std::vector<Brand::TextOnGradient> texts;
  };
  const std::vector<Case> cases{
      {"a medium widget's header, count and rows",
       364, 170,
       {{GRAPHENE_RECT_INIT(14, 12, 74, 14), white}, {GRAPHENE_RECT_INIT(14, 36, 50, 30), white},
        {GRAPHENE_RECT_INIT(14, 76, 234, 18), faintWhite}}},
      {"a small widget's header alone", 170, 170, {{GRAPHENE_RECT_INIT(14, 12, 74, 14), white}}},
      {"a large widget's rows down to its foot",
       364, 382,
       {{GRAPHENE_RECT_INIT(14, 12, 74, 14), white}, {GRAPHENE_RECT_INIT(14, 340, 300, 20), faintWhite}}},
  };
  for (const auto& [what, width, height, texts] : cases) {
    const auto stops = Brand::shadeStops(width, height, texts);
    // Stops the test before `front`, `back` and the interpolation touch a list too short for them.
    ASSERT_GE(stops.size(), 2u) << what;
    EXPECT_FLOAT_EQ(stops.front().progress, 0) << what;
    EXPECT_FLOAT_EQ(stops.back().strength, 0) << what << ": the shade fades out";
    for (std::size_t index = 1; index < stops.size(); ++index) {
      // Equal neighbours are allowed in both checks: stops may coincide, and the strength may stay
      // level under a text.
      EXPECT_GE(stops[index].progress, stops[index - 1].progress) << what;
      EXPECT_LE(stops[index].strength, stops[index - 1].strength) << what << ": the shade only lightens";
    }
    for (const auto& [box, colour] : texts) {
      // Progress grows to the right and downwards, so a box's top left and bottom right corners
      // bound it. On the square widget the header's corners (14, 12) and (88, 26) lie at about 26
      // / 340 = 0.08 and 114 / 340 = 0.34.
      const float start = Brand::progressAt(width, height, box.origin.x, box.origin.y);
      const float end = Brand::progressAt(width, height, box.origin.x + box.size.width, box.origin.y + box.size.height);
      // Taken where the box begins, at its lightest background and so its greatest need. The shade
      // must keep that strength to the box's end, even though the colour beneath deepens.
      const float needed = Brand::shadeFor(colour, Brand::colourAt(start));
      for (float progress = start; progress <= end; progress += 0.01f)
        EXPECT_GE(strengthAt(stops, progress) + 1e-4f, needed) << what << " at " << progress;
    }
  }
  // No shade means no stops at all, not stops of zero strength. This box begins at a progress of
  // about 250 / 728 + 120 / 340 = 0.7, past the middle stop, from where white reads unaided.
  EXPECT_TRUE(Brand::shadeStops(364, 170, {{GRAPHENE_RECT_INIT(250, 120, 80, 14), white}}).empty())
      << "a text on the deep end needs no shade";
}

}  // namespace
}  // namespace quor
