// The counted phrases of the cards and the collection page, and the overview's folder texts.
#include <gtest/gtest.h>

#include "QuorUI/browser/BrowserText.hpp"

namespace quor {
namespace {

// Zero takes the plural, as in "0 projects"; only a count of exactly one drops the "s".
TEST(BrowserText, CountedPhrasesUseTheSingularForOneOnly) {
  EXPECT_EQ(BrowserText::appsInside(1), "1 app inside");
  EXPECT_EQ(BrowserText::appsInside(3), "3 apps inside");
  EXPECT_EQ(BrowserText::collectionLine(0), "Collection · 0 projects");
  EXPECT_EQ(BrowserText::collectionLine(1), "Collection · 1 project");
  EXPECT_EQ(BrowserText::collectionSubtitle(3),
            "3 projects live in this folder. Each one runs, has git and a terminal of its own.");
  EXPECT_EQ(BrowserText::collectionSubtitle(1).substr(0, 30), "1 project live in this folder.");
}

// A trailing slash on either side makes no difference, and the root itself shows as "/". Only the
// leading components are removed: with root "/p/shop", the folder "/p/shop/apps/shop/api" keeps
// its second "shop". A folder that is not below the root is shown whole.
TEST(BrowserText, RelativeFolderRemovesTheRootAsWholeComponentsOnly) {
  struct Case {
    const char* folder;
    const char* root;
    const char* shown;
  };
  for (const Case& c : std::vector<Case>{
           {"/p/shop", "/p/shop", "/"},
           {"/p/shop/", "/p/shop", "/"},
           {"/p/shop/web", "/p/shop/", "/web"},
           {"/p/shop/apps/shop/api", "/p/shop", "/apps/shop/api"},  // the root's name repeats below it
           {"/p/shopping/web", "/p/shop", "/p/shopping/web"},       // not a prefix by component
       })
    EXPECT_EQ(BrowserText::relativeFolder(c.folder, c.root), c.shown) << c.folder;
}

// Parts that are zero are left out, so {0, 2, 0, 1, 1} reads "↑2" without a word about changes.
// "clean" needs the first three numbers to be zero and the status to have been read. With the same
// zeros but a last number of 0, the text is "?".
TEST(BrowserText, GitBadgeTextsAndAFailedReadNeverReadsClean) {
  struct Case {
    GitBadge badge;
    const char* text;
  };
  for (const Case& c : std::vector<Case>{
           {{0, 0, 0, 1, 1}, "git · clean"},
           {{1, 0, 0, 1, 1}, "git · 1 change"},
           {{12, 0, 0, 1, 1}, "git · 12 changes"},
           {{0, 2, 0, 1, 1}, "git · ↑2"},
           {{3, 2, 1, 2, 2}, "git · 3 changes ↑2 ↓1"},
           {{0, 0, 4, 1, 1}, "git · ↓4"},
           {{0, 0, 0, 2, 0}, "git · ?"},
       })
    EXPECT_EQ(BrowserText::gitText(c.badge), c.text);
}

// The parts follow a fixed order: stack, run state, git, apps inside. Each present part becomes a
// sentence, and an empty one leaves neither a gap nor a stray full stop. "Starting…" already ends
// in a mark and gets no full stop after it. Git is spelled out in words here, "2 ahead, 1 behind",
// where the badge has arrows.
TEST(BrowserText, ACardSaysEverythingItShowsBesideItsName) {
  struct Case {
    std::string stack;
    std::string run;
    std::optional<GitBadge> git;
    std::size_t apps;
    std::string said;
  };
  const Case cases[] = {
      {"Backend · Procfile", "Running on localhost:3000", GitBadge{39, 0, 0, 1, 1}, 0,
       "Backend · Procfile. Running on localhost:3000. Git: 39 changes."},
      {"Frontend · Vite", "", GitBadge{0, 0, 0, 1, 1}, 2, "Frontend · Vite. Git: clean. 2 apps inside."},
      {"Full-stack · React + Django", "Starting…", GitBadge{1, 2, 1, 1, 1}, 1,
       "Full-stack · React + Django. Starting… Git: 1 change, 2 ahead, 1 behind. 1 app inside."},
      // A failed run says why, as its message stands; a status no git could read is never clean.
      {"Backend · Node", "shop stopped: Exited with code 1: address in use", GitBadge{0, 0, 0, 1, 0}, 0,
       "Backend · Node. shop stopped: Exited with code 1: address in use. Git: not read."},
      // No repository, no run, no stack: nothing but what shows.
      {"", "", std::nullopt, 0, ""},
      {"Docker", "Running", std::nullopt, 0, "Docker. Running."},
  };
  for (const Case& c : cases)
    EXPECT_EQ(BrowserText::projectDescription(c.stack, c.run, c.git, c.apps), c.said) << c.said;
}

// A plain "Run" is followed directly by the project's name, while a longer title needs "in" to
// stay readable. A menu entry puts the project first and the choice after a colon, so "Run Both in
// shop" and "Run shop: Both" remain different names for different controls.
TEST(BrowserText, ControlsAmongOtherCardsNameTheProjectTheyActOn) {
  EXPECT_EQ(BrowserText::runName("Run", "shop"), "Run shop");
  EXPECT_EQ(BrowserText::runName("Run Both", "shop"), "Run Both in shop");
  // An entry of Run's menu is never taken for the pill itself.
  EXPECT_EQ(BrowserText::runChoiceName("Both", "shop"), "Run shop: Both");
  // A line break in a project's name becomes a space, which keeps the spoken name on one line.
  EXPECT_EQ(BrowserText::runChoiceName("Frontend", "two\nlines"), "Run two lines: Frontend");
}

// The two targets differ only in the framework, so the second title has nothing but the kind to
// come from. The empty command plays no part in either.
TEST(BrowserText, TargetTitleIsTheFrameworkElseTheKindWord) {
  EXPECT_EQ(BrowserText::targetTitle({ServiceKind::backend, "/p", "Django", "", std::nullopt}), "Django");
  EXPECT_EQ(BrowserText::targetTitle({ServiceKind::backend, "/p", std::nullopt, "", std::nullopt}), "Backend");
}

}  // namespace
}  // namespace quor
