// Page heroes, the floating illustration, the scanning banner and the skeleton card.
#include <gtest/gtest.h>
#include <gtkmm/box.h>

#include <cmath>
#include <set>

#include "DesignTestSupport.hpp"
#include "QuorUI/design/HeroBanner.hpp"
#include "QuorUI/design/ScanningBanner.hpp"
#include "QuorUI/design/SkeletonCard.hpp"

namespace quor {
namespace {

using test::DesignTest;
using test::ThemedWindow;

TEST(HeroBanner, TheEyebrowIsAlwaysInCapitals) {
  EXPECT_EQ(HeroBanner::eyebrowText("Good morning"), "GOOD MORNING");
  EXPECT_EQ(HeroBanner::eyebrowText("TASKS"), "TASKS");
}

TEST(HeroAction, EveryActionGetsAnIdOfItsOwn) {
  std::set<std::string> ids;
  for (int i = 0; i < 4; ++i) ids.insert(HeroAction("Run", std::nullopt, PillStyle::prominent, [] {}).id);
  EXPECT_EQ(ids.size(), 4u);
}

TEST_F(DesignTest, ABannerWithoutActionsHasNoButtonRowAndGlidesIn) {
  HeroBanner plain("Tasks", "Everything in one list", "Nothing is due today.", IllustrationKind::checklist, {});
  EXPECT_FALSE(plain.hasActionRow());
  int runs = 0;
  std::vector<HeroAction> actions{HeroAction("Run", "play.fill", PillStyle::prominent, [&] { ++runs; })};
  HeroBanner withActions("Home", "Welcome back", "All is well.", IllustrationKind::rocket, std::move(actions));
  EXPECT_TRUE(withActions.hasActionRow());
  ThemedWindow shown(withActions, 900, 300);
  EXPECT_TRUE(test::waitFor([&] { return std::abs(withActions.appearAmount() - 1) < 0.001; }));
}

// Where the settings leave a banner the narrowest window's room, its title beside the drawing
// would wrap to two lines and its subtitle to four: it is a one-line heading there instead.
TEST_F(DesignTest, ABannerTooNarrowForItsTextIsItsTitleOnOneLine) {
  HeroBanner hero("Appearance", "Make it yours", "Light or dark, and an accent.", IllustrationKind::swatches, {});
  hero.set_valign(Gtk::Align::START);
  ThemedWindow shown(hero, 430, 800);
  EXPECT_TRUE(test::waitFor([&] { return hero.isHeading() && hero.get_height() > 0 && hero.get_height() < 50; }))
      << hero.get_height();
  shown.window().set_default_size(800, 800);
  EXPECT_TRUE(test::waitFor([&] { return !hero.isHeading() && hero.get_height() > 170; })) << hero.get_height();
}

// Every page's banner takes the same form at the same window height: in the smallest window a
// banner is a heading, whatever width its page gives it, so the page's first rows show under it.
TEST_F(DesignTest, ABannerInAShortWindowIsItsTitleOnOneLine) {
  HeroBanner hero("Tasks", "6 open tasks", "Everything you noted, across your projects.", IllustrationKind::checklist,
                  {HeroAction("Add task", "plus", PillStyle::prominent, [] {})});
  hero.set_valign(Gtk::Align::START);
  ThemedWindow shown(hero, 900, 640);
  EXPECT_TRUE(test::waitFor([&] { return hero.isHeading() && hero.get_height() > 0 && hero.get_height() < 90; }))
      << hero.get_height();
  shown.window().set_default_size(900, 800);
  EXPECT_TRUE(test::waitFor([&] { return !hero.isHeading() && hero.get_height() > 170; })) << hero.get_height();
  shown.window().set_default_size(900, 640);
  EXPECT_TRUE(test::waitFor([&] { return hero.isHeading() && hero.get_height() < 90; })) << hero.get_height();
}

TEST_F(DesignTest, TheBannersMoveOnlyWhileOnScreen) {
  Gtk::Box page(Gtk::Orientation::VERTICAL, 8);
  ScanningBanner scanning;
  SkeletonCard skeleton;
  AnimatedIllustration floating(IllustrationKind::rocket, 0);
  floating.set_size_request(90, 90);
  page.append(scanning);
  page.append(skeleton);
  page.append(floating);
  EXPECT_FALSE(scanning.bar().sweeping());
  ThemedWindow shown(page, 700, 400);
  EXPECT_TRUE(test::waitFor([&] { return scanning.bar().sweeping(); }));
  EXPECT_TRUE(floating.floating());
  EXPECT_TRUE(skeleton.has_css_class("quor-skeleton"));
  // Amplitude 0 still rocks without moving.
  EXPECT_TRUE(test::waitFor([&] { return std::abs(floating.offsetY()) < 1e-9 && floating.scale() == 1; }));
  page.set_visible(false);
  EXPECT_FALSE(scanning.bar().sweeping());
  EXPECT_FALSE(floating.floating());
  page.remove(scanning);
  page.remove(skeleton);
  page.remove(floating);
}

}  // namespace
}  // namespace quor
