// The profile avatar: photo, or initials on the chosen colour or the theme's accent.
#include <gtest/gtest.h>

#include <cairomm/surface.h>

#include "DesignTestSupport.hpp"
#include "QuorKit/MainThread.hpp"
#include "QuorCore/settings/ThemeCatalog.hpp"
#include "QuorUI/design/ProfileAvatar.hpp"
#include "Support/TestEnvironment.hpp"

namespace quor {
namespace {

using test::DesignTest;

// The name is the one thing callers vary here. Tests assign avatarColorHex or avatarPhotoPath
// afterwards, so an untouched result stands for a profile with neither chosen.
AppSettings settingsOf(std::string name) { return AppSettings(std::move(name), "/tmp", true, {}); }

TEST(ProfileAvatar, WithoutAColourTheDiscIsTheAccentWithTheAccentsTextColour) {
  const Palette palette = ThemeCatalog::palette(ThemeID::graphite, true);
  const auto look = ProfileAvatar::look(settingsOf("Ada Lovelace"), palette);
  EXPECT_EQ(look.disc, palette.accent);
  EXPECT_EQ(look.text, palette.onAccent());
  EXPECT_EQ(look.initials, "AL");
}

TEST(ProfileAvatar, AChosenColourSetsTheDiscAndItsTextColour) {
  struct Case {
    std::string hex;
    std::string disc;
    std::string text;
  };
  // The text colour follows the disc: white takes near-black text, the blue takes white. Text that
  // is no colour gives a black disc with white text, not the theme's accent.
  const std::vector<Case> cases{{"#ffffff", "#ffffff", "#0b0d12"},
                                {"#1d6fd6", "#1d6fd6", "#ffffff"},
                                {"not a colour", "#000000", "#ffffff"}};
  for (const auto& c : cases) {
    AppSettings settings = settingsOf("Grace Hopper");
    settings.avatarColorHex = c.hex;
    const auto look = ProfileAvatar::look(settings, ThemeCatalog::palette(ThemeID::ember, false));
    EXPECT_EQ(look.disc.hexString(), c.disc) << c.hex;
    EXPECT_EQ(look.text.hexString(), c.text) << c.hex;
  }
  // A name of spaces alone has no letter to take, so a question mark stands in.
  EXPECT_EQ(ProfileAvatar::look(settingsOf("   "), ThemeCatalog::palette(ThemeID::ember, false)).initials, "?");
}

TEST_F(DesignTest, APhotoThatLoadsIsShownAndAMissingOneQuietlyGivesTheInitials) {
  test::TempDir folder;
  const auto photo = folder / "me.png";
  Cairo::ImageSurface::create(Cairo::Surface::Format::ARGB32, 40, 20)->write_to_png(photo.string());
  AppSettings settings = settingsOf("Ada Lovelace");
  settings.avatarPhotoPath = photo.string();
  ProfileAvatar avatar(settings, 64);
  // Decoded off the main thread: the initials show until then.
  EXPECT_TRUE(MainThread::iterateUntil([&] { return avatar.showsPhoto(); }, 5000));

  // The path in the settings stays the same, so this holds only if setSettings notices that the
  // file is gone instead of keeping the picture already shown. It is checked at once, without
  // running the main loop.
  std::filesystem::remove(photo);
  avatar.setSettings(settings);
  EXPECT_FALSE(avatar.showsPhoto());
  // This file exists but holds plain text, so the failure comes from decoding and not from a
  // missing path.
  settings.avatarPhotoPath = folder.write("not-an-image.png", "text").string();
  EXPECT_FALSE(ProfileAvatar::loadPhoto(settings));
}

TEST_F(DesignTest, TheInitialsDiscFollowsTheTheme) {
  ProfileAvatar avatar(settingsOf("Ada Lovelace"), 64);
  // Declared after the avatar, so it is destroyed first and can release the avatar while that
  // still exists.
  test::ThemedWindow shown(avatar);
  shown.themeRoot().apply(ThemeID::forest, AppearanceMode::light);
  test::waitFrames(shown.window());
  EXPECT_PRED2(test::nearColour, test::edgePixel(avatar, 8), "#1f7a4d");
  // A second theme on the same widget shows that the disc is redrawn and not fixed when built.
  shown.themeRoot().apply(ThemeID::violet, AppearanceMode::light);
  test::waitFrames(shown.window());
  EXPECT_PRED2(test::nearColour, test::edgePixel(avatar, 8), "#7c3aed");
}

}  // namespace
}  // namespace quor
