// The profile section on real files: the name, the photo copied into the support folder, the
// avatar colour.
#include <gtest/gtest.h>

#include <cairomm/surface.h>

#include "QuorUI/design/AvatarPhotos.hpp"
#include "QuorUI/settings/CoalescedSave.hpp"
#include "QuorUI/design/Theme.hpp"
#include "QuorUI/settings/ProfileSection.hpp"
#include "QuorUI/settings/SettingsTexts.hpp"
#include "QuorUITests/settings/SettingsTestSupport.hpp"

namespace quor::test {
namespace {

class ProfileSectionTest : public SettingsFixture {};

std::filesystem::path picture(const TempDir& folder, const std::string& name, int width, int height) {
  const auto path = folder / name;
  Cairo::ImageSurface::create(Cairo::Surface::Format::ARGB32, width, height)->write_to_png(path.string());
  return path;
}

TEST_F(ProfileSectionTest, TheNameFollowsEveryKeyInMemoryAndReachesTheFileOnceTypingPauses) {
  auto& section = show<ProfileSection>();
  model->settings().save();
  const auto before = readFile(support / "settings.json");
  for (const char* typed : {"A", "Ad", "Ada", "Ada "}) {
    section.nameField().set_text(typed);
    EXPECT_EQ(model->currentSettings().displayName, typed);
  }
  EXPECT_NE(model->greeting().find("Ada"), std::string::npos);
  EXPECT_EQ(readFile(support / "settings.json"), before);
  EXPECT_TRUE(waitFor([&] { return written().displayName == "Ada "; }, 3000));

  // Cleared, the name is stored empty; leaving the section saves what is still waiting.
  section.nameField().set_text("");
  shown.reset();
  EXPECT_EQ(written().displayName, "");
}

TEST_F(ProfileSectionTest, AChosenPhotoIsCopiedShownAndRemovableWhileItsFileStays) {
  auto& section = show<ProfileSection>();
  EXPECT_FALSE(section.removePill().get_visible());
  TempDir pictures;
  blockOn(section.usePhoto(picture(pictures, "Me.PNG", 400, 300)));
  const auto copy = AppSettings::supportDirectory() / "avatar.png";
  EXPECT_EQ(written().avatarPhotoPath, copy.string());
  EXPECT_TRUE(section.removePill().get_visible());
  EXPECT_TRUE(waitFor([&] { return section.avatar().showsPhoto(); }));

  // A failed copy changes nothing.
  blockOn(section.usePhoto(pictures / "gone.png"));
  EXPECT_EQ(written().avatarPhotoPath, copy.string());

  click(section.removePill().button());
  EXPECT_EQ(written().avatarPhotoPath, std::nullopt);
  EXPECT_FALSE(section.removePill().get_visible());
  EXPECT_FALSE(section.avatar().showsPhoto());
  EXPECT_TRUE(std::filesystem::exists(copy));
}

// A photo that cannot be copied keeps the old one and says why; one the system cannot draw is
// kept, as chosen, and says that the initials show in its place.
TEST_F(ProfileSectionTest, APhotoThatCannotBeSavedOrDrawnSaysSo) {
  auto& section = show<ProfileSection>();
  TempDir pictures;
  blockOn(section.usePhoto(picture(pictures, "me.png", 40, 40)));
  const auto copy = AppSettings::supportDirectory() / "avatar.png";
  ASSERT_EQ(written().avatarPhotoPath, copy.string());

  // Where the copy would go stands a folder of the same name: the copy cannot go there.
  std::filesystem::create_directories(AppSettings::supportDirectory() / "avatar.jpg/taken");
  blockOn(section.usePhoto(pictures.write("holiday.jpg", "a photo")));
  EXPECT_EQ(written().avatarPhotoPath, copy.string());
  ASSERT_TRUE(model->statusMessage.get());
  EXPECT_TRUE(model->statusMessage.get()->isError);
  EXPECT_TRUE(model->statusMessage.get()->text.starts_with("Couldn't save your photo: "))
      << model->statusMessage.get()->text;
  EXPECT_TRUE(model->statusMessage.get()->text.ends_with(". Your avatar stays as it was."))
      << model->statusMessage.get()->text;

  blockOn(section.usePhoto(pictures.write("Portrait.HEIC", "ftypheic, but no image the system draws")));
  EXPECT_EQ(written().avatarPhotoPath, (AppSettings::supportDirectory() / "avatar.heic").string());
  ASSERT_TRUE(model->statusMessage.get());
  EXPECT_EQ(model->statusMessage.get()->text,
            "Your system can't show \u201cPortrait.HEIC\u201d, so your avatar shows your initials.");
  EXPECT_TRUE(waitFor([&] { return !AvatarPhotos::lookup(*written().avatarPhotoPath).pending; }));
  EXPECT_FALSE(section.avatar().showsPhoto());
}

TEST_F(ProfileSectionTest, ALargePhotoIsDecodedOnceScaledDownAndAgainOnlyWhenItsFileChanges) {
  makeModel();
  TempDir pictures;
  const auto path = picture(pictures, "large.png", 2400, 1200).string();
  auto first = AvatarPhotos::lookup(path);
  EXPECT_TRUE(first.pending);
  ASSERT_TRUE(waitFor([&] { return !AvatarPhotos::lookup(path).pending; }));
  const auto texture = AvatarPhotos::lookup(path).texture;
  ASSERT_TRUE(texture);
  EXPECT_EQ(texture->get_height(), AvatarPhotos::largestSide);
  EXPECT_EQ(texture->get_width(), 2 * AvatarPhotos::largestSide);
  EXPECT_EQ(AvatarPhotos::lookup(path).texture, texture);

  picture(pictures, "large.png", 100, 100);
  ASSERT_TRUE(waitFor([&] { return !AvatarPhotos::lookup(path).pending; }));
  EXPECT_EQ(AvatarPhotos::lookup(path).texture->get_width(), 100);
}

TEST_F(ProfileSectionTest, ASwatchStoresItsExactColourAndCarriesTheRing) {
  auto& section = show<ProfileSection>();
  const auto& swatches = section.swatches();
  ASSERT_EQ(swatches.size(), 9u);
  EXPECT_TRUE(swatches[0]->selected());
  EXPECT_EQ(swatches[0]->get_tooltip_text(), "Theme colour");
  click(*swatches[2]);
  EXPECT_EQ(written().avatarColorHex, "#1d6fd6");
  EXPECT_TRUE(swatches[2]->selected());
  EXPECT_FALSE(swatches[0]->selected());
  click(*swatches[0]);
  EXPECT_EQ(written().avatarColorHex, std::nullopt);

  // A colour written by hand that is none of the eight selects no swatch.
  model->settings().settings().modify([](AppSettings& settings) { settings.avatarColorHex = "#123456"; });
  for (auto* swatch : swatches) EXPECT_FALSE(swatch->selected()) << swatch->get_tooltip_text();
}

// The theme's own colour is, in some themes, one of the fixed ones: the two swatches still look
// different (the theme's carries a mark).
TEST_F(ProfileSectionTest, TheThemesSwatchIsToldFromAFixedColourOfTheSameShade) {
  auto& section = show<ProfileSection>();
  shown->themeRoot().apply(ThemeID::ember, AppearanceMode::light);
  const auto& swatches = section.swatches();
  ASSERT_EQ(HexColor(SettingsTexts::avatarColours[0]), Theme::resolve(ThemeID::ember, false).palette.accent);
  ASSERT_TRUE(waitFrames(*swatches[0]));
  const Rendering shot(*swatches[0]);
  EXPECT_NE(shot.at(*swatches[0], swatches[0]->get_width() / 2, swatches[0]->get_height() / 2),
            shot.at(*swatches[1], swatches[1]->get_width() / 2, swatches[1]->get_height() / 2));
}

TEST(CoalescedSave, ManyRequestsSaveOnceAfterTheQuietAndAWaitingSaveIsNotLost) {
  int saves = 0;
  {
    CoalescedSave save([&] { ++saves; });
    for (int key = 0; key < 5; ++key) save.request();
    EXPECT_EQ(saves, 0);
    EXPECT_TRUE(MainThread::iterateUntil([&] { return saves > 0; }, 3000));
    MainThread::iterateUntil([] { return false; }, 100);
    EXPECT_EQ(saves, 1);
    EXPECT_FALSE(save.pending());
    save.request();
  }
  EXPECT_EQ(saves, 2);
}

}  // namespace
}  // namespace quor::test
