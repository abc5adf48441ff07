// The counted phrases of the cards and the collection page, and the overview's folder texts.
#include <gtest/gtest.h>

#include "QuorUI/browser/BrowserText.hpp"

namespace quor {
namespace {

TEST(BrowserText, CountedPhrasesUseTheSingularForOneOnly) {
  EXPECT_EQ(BrowserText::appsInside(1), "1 app inside");
  EXPECT_EQ(BrowserText::appsInside(3), "3 apps inside");
  EXPECT_EQ(BrowserText::collectionLine(0), "Collection · 0 projects");
  EXPECT_EQ(BrowserText::collectionLine(1), "Collection · 1 project");
  EXPECT_EQ(BrowserText::collectionSubtitle(3),
            "3 projects live in this folder. Each one runs, has git and a terminal of its own.");
  EXPECT_EQ(BrowserText::collectionSubtitle(1).substr(0, 30), "1 project live in this folder.");
}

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

TEST(BrowserText, TargetTitleIsTheFrameworkElseTheKindWord) {
  EXPECT_EQ(BrowserText::targetTitle({ServiceKind::backend, "/p", "Django", "", std::nullopt}), "Django");
  EXPECT_EQ(BrowserText::targetTitle({ServiceKind::backend, "/p", std::nullopt, "", std::nullopt}), "Backend");
}

}  // namespace
}  // namespace quor
