/*
 * Checks the one-level folder listing twice over: called directly, and through the probe program's
 * list command. The tests build a throwaway tree with makeTree, list a folder in it and compare
 * the entries found with the expected ones. Table cases go through entriesOutline, so a single
 * string shows names, order and both flags; the other tests compare whole entries, paths included,
 * or only that the result is empty.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "FolderFixture.hpp"
#include "QuorCore/projects/CommandBuilder.hpp"
#include "QuorCore/projects/FolderTree.hpp"

namespace quor {
namespace {

using test::makeTree;
using test::TempDir;

// name:isApp/hasSubfolders for each entry, space-separated.
std::string entriesOutline(const std::vector<FolderEntry>& entries) {
  std::string text;
  for (const auto& entry : entries) {
    if (!text.empty()) text += " ";
    text += entry.name + ":" + (entry.isApp ? "app" : "-") + "/" + (entry.hasSubfolders ? "sub" : "-");
  }
  return text;
}

// Only root is listed, so files must create root/; a folder beside it, such as outside/, is there
// to be reached through a link.
struct ListCase {
  std::string name;
  test::FolderFiles files;
  std::string expected;
};

TEST(FolderTreeEntries, OneLevelWithAppAndExpandFlags) {
  // In the hidden-and-skipped case, plain holds .git, node_modules and a link to a folder, and
  // none of the three makes it expandable, hence "plain:-/-". A real subfolder such as deep/inner
  // does, hence "deep:-/sub".
  const std::vector<ListCase> cases = {
      {"an empty folder", {{"root/", ""}}, ""},
      {"a link to a folder is listed, never expandable, detected through the link",
       {{"outside/app/manage.py", ""}, {"outside/app/sub/", ""}, {"root/link", "->../outside/app"}},
       "link:app/-"},
      {"links to files and dangling links are not listed",
       {{"root/file.txt", "x"}, {"root/to-file", "->file.txt"}, {"root/dangling", "->missing"}}, ""},
      {"hidden and skipped folders are not listed, nor do they make a folder expandable",
       {{"root/.hidden/manage.py", ""},
        {"root/node_modules/manage.py", ""},
        {"root/plain/.git/", ""},
        {"root/plain/node_modules/", ""},
        {"root/plain/link", "->../.hidden"},
        {"root/deep/inner/", ""}},
       "deep:-/sub plain:-/-"},
      {"a fallback-only folder is an app", {{"root/site/index.html", "<html>"}}, "site:app/-"},
      {"case-insensitive order", {{"root/Beta/", ""}, {"root/alpha/", ""}, {"root/Gamma/", ""}},
       "alpha:-/- Beta:-/- Gamma:-/-"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    makeTree(dir, c.files);
    EXPECT_EQ(entriesOutline(FolderTree::entries(dir / "root")), c.expected);
  }
}

TEST(FolderTreeEntries, EntriesCarryTheListedPath) {
  TempDir dir;
  makeTree(dir, {{"root/web/package.json", test::nextDev}, {"root/link", "->web"}});
  const auto root = (dir / "root").string();
  // The link keeps its own path and not that of web, yet is an app because detection reads through
  // it.
  const std::vector<FolderEntry> expected = {
      {root + "/link", "link", root + "/link", true, false},
      {root + "/web", "web", root + "/web", true, false},
  };
  // The slash at the end of the argument must not show up as a double slash in the paths.
  EXPECT_EQ(FolderTree::entries(root + "/"), expected);
}

TEST(FolderTreeEntries, AMissingOrUnreadableFolderIsEmpty) {
  TempDir dir;
  EXPECT_TRUE(FolderTree::entries(dir / "missing").empty());
  EXPECT_TRUE(FolderTree::entries(dir.write("plain-file", "")).empty());
  // The subfolder makes sure that an empty result comes from the missing rights and not from an
  // empty folder.
  makeTree(dir, {{"locked/sub/", ""}});
  chmod((dir / "locked").c_str(), 0);
  // Root reads any folder; for everyone else a folder without rights lists as empty.
  if (access((dir / "locked").c_str(), R_OK) != 0) {
    EXPECT_TRUE(FolderTree::entries(dir / "locked").empty());
  }
  // Rights come back before dir goes out of scope, so that the tree can be removed again.
  chmod((dir / "locked").c_str(), 0700);
}

TEST(FolderTreeProbe, ListPrintsEveryFieldOfEachEntry) {
  TempDir dir;
  makeTree(dir, {{"root/My App/package.json", test::nextDev}, {"root/plain/inner/", ""}});
  const auto root = (dir / "root").string();
  const auto expected = nlohmann::json::parse(R"([
      {"id":"ROOT/My App","name":"My App","url":"ROOT/My App","isApp":true,"hasSubfolders":false},
      {"id":"ROOT/plain","name":"plain","url":"ROOT/plain","isApp":false,"hasSubfolders":true}])");
  auto text = expected.dump();
  // Puts the real path in place of the first ROOT left until none is found; this ends only if the
  // path has no ROOT in it.
  for (std::size_t at; (at = text.find("ROOT")) != std::string::npos;) text.replace(at, 4, root);
  // Entries carry plain absolute paths however the folder was named.
  const std::string probe = std::string(QUOR_PROBE_PATH) + " list ";
  const std::vector<std::string> commands = {probe + CommandBuilder::quote(root + "/"),
                                             "cd " + CommandBuilder::quote(root) + " && " + probe + "."};
  for (const auto& command : commands) {
    SCOPED_TRACE(command);
    // Both sides are parsed, so member order and spacing in the printed text don't matter, while
    // the order of the entries does.
    EXPECT_EQ(nlohmann::json::parse(test::shellOutput(command)), nlohmann::json::parse(text));
  }
}

}  // namespace
}  // namespace quor
