// The tile colour from a name, the kind symbol and the stack subtitle: pure rules.
#include <gtest/gtest.h>

#include "QuorUI/design/IconStyle.hpp"
#include "QuorUI/design/ProjectGlyph.hpp"
#include "QuorUI/design/ProjectSubtitle.hpp"

namespace quor {
namespace {

// Checks the rules that turn a project into its tile: a hue hashed from a string, a pair of
// colours built from a hue, and a subtitle and symbol chosen from the service targets. The colour
// tests pass plain values straight to IconStyle. The stack test builds projects with the two
// helpers here and runs a table of cases through both ProjectSubtitle and ProjectGlyph.
ServiceTarget tileTarget(ServiceKind kind, std::optional<std::string> framework = std::nullopt) {
  return ServiceTarget{kind, "/p", std::move(framework), "", std::nullopt};
}

Project projectWith(std::vector<ServiceTarget> targets) { return Project{"/p/x", "x", "/p/x", std::move(targets)}; }

TEST(IconStyle, HueIsFnv1aOfTheUtf8BytesOverTheLargest32BitValue) {
  EXPECT_DOUBLE_EQ(IconStyle::hue(""), 2166136261.0 / 4294967295.0);
  // The 32-bit hash divided by the largest 32-bit value lands between 0 and 1: for "a", 0xe40c292c
  // gives about 0.891.
  EXPECT_DOUBLE_EQ(IconStyle::hue("a"), double(0xe40c292cu) / 4294967295.0);
  EXPECT_DOUBLE_EQ(IconStyle::hue("foobar"), double(0xbf9cf968u) / 4294967295.0);
  // Multi-byte characters hash byte by byte: "é" is C3 A9.
  EXPECT_DOUBLE_EQ(IconStyle::hue("\u00e9"), IconStyle::hue(std::string("\xc3\xa9")));
  EXPECT_EQ(IconStyle::hue("storefront"), IconStyle::hue("storefront"));
  EXPECT_NE(IconStyle::hue("storefront"), IconStyle::hue("storefront2"));
}

TEST(IconStyle, TheSecondColourWrapsAroundTheColourWheel) {
  const auto colours = IconStyle::tileColours(0.95, false);
  // The second hue lies 0.08 further round: 0.95 + 0.08 = 1.03, which wraps to 0.03. The
  // comparison allows a tolerance because that sum is not exact in floating point.
  const auto expected = IconStyle::fromHSB(0.03, 0.75, 0.78);
  EXPECT_NEAR(colours.second.red, expected.red, 1e-9);
  EXPECT_NEAR(colours.second.green, expected.green, 1e-9);
  EXPECT_NEAR(colours.second.blue, expected.blue, 1e-9);
}

TEST(IconStyle, ColoursFollowTheHsbModelAndTheColourScheme) {
  const auto red = IconStyle::fromHSB(0, 1, 1);
  EXPECT_DOUBLE_EQ(red.red, 1);
  EXPECT_DOUBLE_EQ(red.green, 0);
  EXPECT_DOUBLE_EQ(red.blue, 0);
  // At this hue blue carries the full brightness, 0.8, and the other two channels fall to 0.8 × (1
  // − 0.5) = 0.4.
  const auto blue = IconStyle::fromHSB(2.0 / 3, 0.5, 0.8);
  EXPECT_NEAR(blue.red, 0.4, 1e-9);
  EXPECT_NEAR(blue.green, 0.4, 1e-9);
  EXPECT_NEAR(blue.blue, 0.8, 1e-9);
  // Dark themes take the first colour less saturated and darker.
  const auto light = IconStyle::tileColours(0, false).first, dark = IconStyle::tileColours(0, true).first;
  // At hue 0 the red channel equals the brightness, so these two lines read the brightness of each
  // scheme directly.
  EXPECT_DOUBLE_EQ(light.red, 0.95);
  EXPECT_DOUBLE_EQ(dark.red, 0.78);
  // Green is brightness × (1 − saturation), so the factor 0.45 pins the dark saturation at 0.55.
  EXPECT_NEAR(dark.green, 0.78 * 0.45, 1e-9);
}

struct StackCase {
  std::vector<ServiceTarget> targets;
  std::string subtitle;
  std::string symbol;
};

// A frontend with a backend reads as full-stack whichever comes first, and Docker then goes
// unmentioned. Only the first frontend's framework is named, so Vue is dropped after Next.js. A
// framework equal to its kind's label is not repeated, but the match is case-sensitive: "flutter"
// still appears after "Flutter".
TEST(ProjectTile, SubtitleAndSymbolDescribeTheStack) {
  const std::vector<StackCase> cases{
      {{tileTarget(ServiceKind::backend, "FastAPI")}, "Backend \u00b7 FastAPI", "server.rack"},
      {{tileTarget(ServiceKind::flutter, "Flutter")}, "Flutter", "iphone"},
      {{tileTarget(ServiceKind::frontend, "Vite"), tileTarget(ServiceKind::docker)}, "Frontend + Docker", "macwindow"},
      {{tileTarget(ServiceKind::docker), tileTarget(ServiceKind::frontend, "Vite")}, "Frontend + Docker", "macwindow"},
      {{tileTarget(ServiceKind::frontend), tileTarget(ServiceKind::backend, "Django")}, "Full-stack \u00b7 Django",
       "rectangle.on.rectangle"},
      {{tileTarget(ServiceKind::backend), tileTarget(ServiceKind::frontend)}, "Full-stack", "rectangle.on.rectangle"},
      {{tileTarget(ServiceKind::frontend, "Next.js"), tileTarget(ServiceKind::backend, "Django"), tileTarget(ServiceKind::docker),
        tileTarget(ServiceKind::frontend, "Vue")},
       "Full-stack \u00b7 Next.js + Django", "rectangle.on.rectangle"},
      {{tileTarget(ServiceKind::app, "Rust")}, "App \u00b7 Rust", "terminal.fill"},
      {{tileTarget(ServiceKind::app), tileTarget(ServiceKind::docker)}, "Docker + App", "terminal.fill"},
      {{tileTarget(ServiceKind::docker)}, "Docker", "shippingbox"},
      {{tileTarget(ServiceKind::flutter, "flutter")}, "Flutter \u00b7 flutter", "iphone"},
      {{}, "", "folder.fill"},
  };
  for (const auto& stack : cases) {
    const Project shown = projectWith(stack.targets);
    EXPECT_EQ(ProjectSubtitle::text(shown), stack.subtitle) << stack.subtitle;
    EXPECT_EQ(ProjectGlyph::symbol(shown), stack.symbol) << stack.subtitle;
  }
}

}  // namespace
}  // namespace quor
