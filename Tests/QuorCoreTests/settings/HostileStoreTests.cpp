#include <gtest/gtest.h>
#include <sys/stat.h>

#include "HostileFixture.hpp"
#include "QuorCore/settings/XdgAutostartLoginItem.hpp"

namespace quor {
namespace {

namespace hostile = test::hostile;

std::string probeOutside(const std::string& verb, const std::filesystem::path& file) {
  return hostile::limitedRun(hostile::quoted(QUOR_PROBE_PATH) + " " + verb + " " + hostile::quoted(file.string()));
}

// A store file that is a pipe, a device or a giant reads like a broken file: the store starts
// from what a missing file gives, at once, without the program hanging or its memory growing.
TEST(HostileStores, PipesDevicesAndGiantsReadAsUnreadableStores) {
  test::TempDir dir;
  struct Case {
    std::string verb;
    std::filesystem::path file;
  };
  const std::vector<Case> cases{
      {"settings", hostile::fifo(dir, "fifo/settings.json")},
      {"settings", hostile::link(dir, "zero/settings.json", "/dev/zero")},
      {"settings", hostile::sparseFile(dir, "sparse/settings.json")},
      {"tasks", hostile::fifo(dir, "fifo/tasks.json")},
      {"tasks", hostile::link(dir, "zero/tasks.json", "/dev/zero")},
      {"tasks", hostile::link(dir, "pagemap/tasks.json", "/proc/self/pagemap")},
      {"snapshot", hostile::fifo(dir, "fifo/widget-snapshot.json")},
      {"snapshot", hostile::link(dir, "zero/widget-snapshot.json", "/dev/zero")},
      {"snapshot", hostile::sparseFile(dir, "sparse/widget-snapshot.json")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file.string());
    const auto missing = probeOutside(c.verb, dir / "missing" / c.file.filename());
    ASSERT_TRUE(missing.ends_with("exit 0\n")) << missing;
    EXPECT_EQ(probeOutside(c.verb, c.file), missing);
  }
}

TEST(HostileStores, AnAutostartEntryThatIsAPipeIsNotEnabledAndDoesNotHang) {
  std::filesystem::create_directories(XdgAutostartLoginItem::entryPath().parent_path());
  ASSERT_EQ(mkfifo(XdgAutostartLoginItem::entryPath().c_str(), 0600), 0);
  XdgAutostartLoginItem item;
  EXPECT_FALSE(item.isEnabled());
  std::filesystem::remove(XdgAutostartLoginItem::entryPath());
}

}  // namespace
}  // namespace quor
