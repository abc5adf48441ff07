// A folder's listing as the scan sees it: each entry's kind, links followed for folders and
// reported as links themselves, in code point order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FolderFixture.hpp"
#include "QuorCore/projects/ProjectScanner.hpp"
#include "QuorCore/projects/StackDetector.hpp"

namespace quor {
namespace {

using test::makeTree;
using test::TempDir;

// Each kind of entry appears once or more, and the listing must return them all: hidden folders
// and dangling links stay in, unlike in FolderTree's entries.
TEST(MemoListing, GivesEachEntrysKindWithLinksFollowedForFolders) {
  TempDir dir;
  makeTree(dir, {{"folder/", ""}, {"file.txt", "x"}, {".hidden/", ""}, {"to-folder", "->folder"},
                 {"to-file", "->file.txt"}, {"dangling", "->missing"}, {"Zed/", ""}});
  StackDetector::Memo memo;
  const auto& listing = memo.listing(dir.path());
  ASSERT_TRUE(listing.complete);
  struct Kind {
    std::string name;
    bool isDirectory;
    bool isSymbolicLink;
    // Needed for EXPECT_EQ to compare the two vectors element by element.
    bool operator==(const Kind&) const = default;
  };
  std::vector<Kind> kinds;
  for (const auto& entry : listing.entries) kinds.push_back({entry.name, entry.isDirectory, entry.isSymbolicLink});
  // Order is by code point and so case-sensitive: "." comes before "Z", and "Z" before the
  // lower-case names. A link to a folder sets both flags, while a link to a file or to nothing
  // sets only the link flag.
  EXPECT_EQ(kinds, (std::vector<Kind>{{".hidden", true, false},
                                      {"Zed", true, false},
                                      {"dangling", false, true},
                                      {"file.txt", false, false},
                                      {"folder", true, false},
                                      {"to-file", false, true},
                                      {"to-folder", true, true}}));
  // A path that can't be listed reports complete as false, which tells it apart from an empty
  // folder.
  EXPECT_FALSE(memo.listing(dir / "file.txt").complete);
  EXPECT_FALSE(memo.listing(dir / "missing").complete);
}

// The .git link leads nowhere, so ext stays part of mono: one node without children, whose two
// targets come from the Next.js manifest and the Django folder.
TEST(MemoListing, ADanglingGitLinkIsNoNestedRepository) {
  TempDir dir;
  makeTree(dir, {{"mono/package.json", test::nextDev}, {"mono/ext/.git", "->nowhere"}, {"mono/ext/manage.py", ""},
                 {"mono/ext/requirements.txt", "django\n"}});
  const auto nodes = ProjectScanner(nullptr).scanTree(dir.path());
  ASSERT_EQ(nodes.size(), 1u);
  EXPECT_TRUE(nodes[0].children.empty());
  EXPECT_EQ(nodes[0].project->targets.size(), 2u);
}

}  // namespace
}  // namespace quor
