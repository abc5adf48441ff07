/*
 * Confronts the file readers with paths that could block them or flood memory, such as pipes,
 * devices, link loops and huge files. BoundedFile has to sort them into outcomes without returning
 * partial bytes, and StoreFile has to move such a path aside before writing a new store in its
 * place.
 */
#include <gtest/gtest.h>

#include "HostileFixture.hpp"
#include "QuorKit/BoundedFile.hpp"
#include "QuorKit/StoreFile.hpp"
#include "TestEnvironment.hpp"

namespace quor {
namespace {

using Outcome = BoundedFile::Outcome;
namespace hostile = test::hostile;

TEST(BoundedFile, TakesOnlyRegularFilesUpToTheirCap) {
  test::TempDir dir;
  constexpr std::size_t cap = 1024;
  struct Case {
    std::string name;
    std::filesystem::path path;
    Outcome outcome;
    std::string bytes;
  };
  // The cap itself is still allowed: 1024 bytes are read and 1025 are too large. A link to nothing
  // counts as missing, while a link to itself is unreadable. A plain open of the pipe would wait
  // for a writer and hang the test.
  const std::vector<Case> cases{
      {"a small file", dir.write("small.json", "{}"), Outcome::read, "{}"},
      {"exactly the cap", dir.write("full.json", std::string(cap, 'x')), Outcome::read, std::string(cap, 'x')},
      {"an empty file", dir.write("empty.json", ""), Outcome::read, ""},
      {"nothing there", dir / "missing.json", Outcome::missing, ""},
      {"a dangling link", hostile::link(dir, "dangling.json", dir / "nowhere"), Outcome::missing, ""},
      {"a link to a small file", hostile::link(dir, "linked.json", dir / "small.json"), Outcome::read, "{}"},
      {"one byte over the cap", dir.write("over.json", std::string(cap + 1, 'x')), Outcome::tooLarge, ""},
      {"a sparse giant", hostile::sparseFile(dir, "sparse.json"), Outcome::tooLarge, ""},
      {"a named pipe nobody writes", hostile::fifo(dir, "pipe.json"), Outcome::unreadable, ""},
      {"a link to /dev/zero", hostile::link(dir, "zero.json", "/dev/zero"), Outcome::unreadable, ""},
      {"a folder", dir.makeFolder("folder.json"), Outcome::unreadable, ""},
      {"a link loop", hostile::link(dir, "loop.json", dir / "loop.json"), Outcome::unreadable, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto file = BoundedFile::read(c.path, cap);
    EXPECT_EQ(file.outcome, c.outcome);
    EXPECT_EQ(file.bytes, c.bytes);
  }
}

TEST(BoundedFile, AProcFileIsReadPastItsStatedSizeButNeverTakenWholeWithoutAnEnd) {
  // "Regular" with a size of 0: the read goes on past what stat said, up to the end...
  const auto status = BoundedFile::read("/proc/self/status", 1024 * 1024);
  ASSERT_TRUE(status.wasRead());
  EXPECT_TRUE(status.bytes.starts_with("Name:"));
  // This entry comes well after the first line, so finding it shows that the read went on into the
  // file.
  EXPECT_NE(status.bytes.find("VmRSS:"), std::string::npos);
  // ...and gigabytes long: only the cap bounds the read.
  const auto endless = BoundedFile::read("/proc/self/pagemap", 1024 * 1024);
  EXPECT_FALSE(endless.wasRead());
  EXPECT_TRUE(endless.bytes.empty());
}

TEST(BoundedFile, AStoreOverItsCapOrNotARegularFileIsMovedAsideBeforeTheFirstWrite) {
  test::TempDir dir;
  const std::vector<std::filesystem::path> stores{
      hostile::fifo(dir, "settings.json"),
      hostile::link(dir, "tasks.json", "/dev/zero"),
      hostile::sparseFile(dir, "overrides.json"),
  };
  for (const auto& path : stores) {
    SCOPED_TRACE(path.filename().string());
    StoreFile file(path);
    EXPECT_EQ(file.read(), std::nullopt);
    // Writing in place would wait on the pipe or vanish into the device, so the old entry has to
    // leave the path first.
    ASSERT_TRUE(file.write("{}"));
    EXPECT_EQ(test::readFile(path), "{}");
    EXPECT_FALSE(file.asidePath().empty());
    // Looks at the moved entry itself without following it, since one of the three is a link.
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::symlink_status(file.asidePath())));
  }
}

}  // namespace
}  // namespace quor
