// The avatar copy in the support folder: a failed copy never costs the photo the user had.
#include <gtest/gtest.h>

#include "QuorUI/settings/AvatarPhotoCopy.hpp"
#include "Support/TestEnvironment.hpp"

namespace quor {
namespace {

namespace fs = std::filesystem;

TEST(AvatarPhotoCopy, TheCopyIsNamedAfterTheLowerCasedExtensionAndReplacesOnlyItsOwnName) {
  test::TempDir pictures, support;
  const auto heic = pictures.write("Portrait.HEIC", "heic bytes");
  const auto first = AvatarPhotoCopy::store(heic, support.path());
  ASSERT_EQ(first, support / "avatar.heic");
  EXPECT_EQ(test::readFile(*first), "heic bytes");

  // Another kind of picture lands beside it; the older copy stays.
  const auto png = AvatarPhotoCopy::store(pictures.write("me.png", "png one"), support.path());
  ASSERT_EQ(png, support / "avatar.png");
  EXPECT_TRUE(fs::exists(support / "avatar.heic"));

  // A second PNG replaces the first in place, whole, with nothing left over beside it.
  EXPECT_EQ(AvatarPhotoCopy::store(pictures.write("other.png", "png two"), support.path()), support / "avatar.png");
  EXPECT_EQ(test::readFile(support / "avatar.png"), "png two");
  std::size_t files = 0;
  for (const auto& entry : fs::directory_iterator(support.path())) files += entry.is_regular_file();
  EXPECT_EQ(files, 2u);
}

TEST(AvatarPhotoCopy, AFailedCopyKeepsTheOldPhotoAndChoosingTheCopyItselfCopiesNothing) {
  test::TempDir pictures, support;
  ASSERT_TRUE(AvatarPhotoCopy::store(pictures.write("me.jpg", "the photo"), support.path()));
  EXPECT_EQ(AvatarPhotoCopy::store(pictures / "gone.jpg", support.path()), std::nullopt);
  EXPECT_EQ(test::readFile(support / "avatar.jpg"), "the photo");

  EXPECT_EQ(AvatarPhotoCopy::store(support / "avatar.jpg", support.path()), support / "avatar.jpg");
  EXPECT_EQ(test::readFile(support / "avatar.jpg"), "the photo");

  // The support folder is made when it is missing.
  EXPECT_EQ(AvatarPhotoCopy::store(pictures / "me.jpg", support / "new"), support / "new" / "avatar.jpg");
}

}  // namespace
}  // namespace quor
