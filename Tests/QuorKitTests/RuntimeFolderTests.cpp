#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "QuorKit/RuntimeFolder.hpp"
#include "Support/TestEnvironment.hpp"

namespace quor {
namespace {

namespace fs = std::filesystem;

const fs::path icon = fs::path("icons") / "hicolor" / "scalable" / "apps" / "brantic.svg";

mode_t modeOf(const fs::path& path) {
  struct stat status {};
  return lstat(path.c_str(), &status) == 0 ? status.st_mode & 07777 : 0;
}

// A runtime folder everyone may write to, where a link to the user's notes waits where the icon
// goes, in folders made before the start: the notes stay as they were, the icon takes the link's
// place, and every folder of the application's there is private.
TEST(RuntimeFolder, AFileIsNeverWrittenThroughAPlantedLinkAndTheFoldersOnTheWayArePrivate) {
  test::TempDir root;
  const auto runtime = root.makeFolder("runtime");
  const auto notes = root.write("notes.txt", "my notes\n");
  const auto planted = runtime / "brantic" / icon;
  fs::create_directories(planted.parent_path());
  fs::create_symlink(notes, planted);
  for (auto folder = planted.parent_path(); folder != root.path(); folder = folder.parent_path())
    fs::permissions(folder, fs::perms::all);

  const auto written = RuntimeFolder::write(runtime, icon, "<svg/>");
  ASSERT_TRUE(written);
  EXPECT_EQ(*written, runtime / "brantic");
  EXPECT_EQ(test::readFile(notes), "my notes\n");
  EXPECT_FALSE(fs::is_symlink(planted));
  EXPECT_EQ(test::readFile(planted), "<svg/>");
  for (auto folder = planted.parent_path(); folder != runtime; folder = folder.parent_path())
    EXPECT_EQ(modeOf(folder), 0700u) << folder;
  EXPECT_EQ(modeOf(runtime), 0777u) << "the runtime folder itself is the session's, left as it is";
}

// Where the application's folder there is none of the user's own, a private folder of the
// process's own stands in, and what the link or the other folder names is left alone.
TEST(RuntimeFolder, AFolderThatIsNotTheUsersOwnIsPassedOverForAPrivateOneOfItsOwn) {
  struct Case {
    const char* what;
    std::function<fs::path(const test::TempDir& root)> runtime;  // made, returns the runtime folder
  };
  const std::vector<Case> cases{
      {"its folder is a link to another folder",
       [](const test::TempDir& root) {
         const auto runtime = root.makeFolder("linked");
         fs::create_symlink(root.makeFolder("elsewhere"), runtime / "brantic");
         return runtime;
       }},
      {"the runtime folder is no folder", [](const test::TempDir& root) { return root.write("plain", ""); }},
      {"the runtime folder is another user's",
       [](const test::TempDir& root) {
         const auto runtime = root.makeFolder("foreign");
         // Only a process that may give a folder away can make one; others see the owner differ.
         if (geteuid() == 0 && chown(runtime.c_str(), 65534, 65534) != 0) ADD_FAILURE() << "chown";
         if (geteuid() != 0) fs::permissions(runtime, fs::perms::none);
         return runtime;
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    test::TempDir root;
    const auto runtime = c.runtime(root);
    const auto written = RuntimeFolder::write(runtime, icon, "<svg/>");
    ASSERT_TRUE(written);
    EXPECT_NE(written->parent_path(), runtime);
    EXPECT_EQ(modeOf(*written), 0700u);
    EXPECT_EQ(test::readFile(*written / icon), "<svg/>");
    if (fs::exists(root / "elsewhere")) {
      EXPECT_TRUE(fs::is_empty(root / "elsewhere"));
    }
    fs::permissions(runtime, fs::perms::owner_all);
  }
}

}  // namespace
}  // namespace quor
