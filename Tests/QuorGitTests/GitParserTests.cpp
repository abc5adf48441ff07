/*
 * Feeds hand-written git output to the status parser, the log parser and the line splitter, and
 * compares what they return with values built in the test, so no repository and no git process is
 * needed. The two parsers are called once with a whole NUL-separated output and keep nothing
 * between calls. The splitter is an object with state: it holds an unfinished line from one chunk
 * to the next, and its remainder is asked for only after the last chunk.
 */
#include <gtest/gtest.h>

#include "QuorGit/GitLineSplitter.hpp"
#include "QuorGit/GitLogParser.hpp"
#include "QuorGit/GitStatusParser.hpp"

namespace quor {
namespace {

using namespace std::string_literals;

FileChange expectedChange(std::string path, char index, char worktree, std::optional<std::string> original = std::nullopt) {
  return FileChange{std::move(path), index, worktree, std::move(original)};
}

TEST(StatusParser, ReadsBranchHeaders) {
  struct Case {
    std::string output;
    RepoStatus expected;
  };
  RepoStatus fresh;
  fresh.branch = "main";
  fresh.hasCommits = false;
  RepoStatus detached;
  detached.isDetached = true;
  RepoStatus tracking;
  tracking.branch = "main";
  tracking.upstream = "origin/main";
  tracking.ahead = 3;
  tracking.behind = 1;
  // An ahead/behind header with only one of its two numbers is not half read: "+3" without a "-"
  // part leaves both counts at their defaults, while the upstream from the record before it is
  // kept.
  RepoStatus onePiece;
  onePiece.upstream = "origin/x";
  // The s suffix makes these std::string literals that keep their inner NULs. A plain literal
  // converted from a char pointer would end at the first NUL, and the parser would see one header
  // only.
  const std::vector<Case> cases = {
      {"", RepoStatus{}},
      {"# branch.oid (initial)\0# branch.head main\0"s, fresh},
      {"# branch.oid 1234abcd\0# branch.head (detached)\0"s, detached},
      {"# branch.oid 1234\0# branch.head main\0# branch.upstream origin/main\0# branch.ab +3 -1\0"s, tracking},
      {"# branch.upstream origin/x\0# branch.ab +3\0"s, onePiece},
  };
  for (const auto& c : cases) EXPECT_EQ(GitStatusParser::parse(c.output), c.expected) << c.output;
}

TEST(StatusParser, ReadsEntriesWithRawPaths) {
  // Eight status records and the old path that follows the rename. The ignored file ("!") and the
  // record cut short ("1 M") give no change, and neither stops the parser from reading the entry
  // after it.
  const auto output =
      "1 .M N... 100644 100644 100644 abc abc src/my file.txt\0"
      "2 R. N... 100644 100644 100644 abc abc R100 new name\0"
      "1 M. N... 100644 100644 100644 a b old name\0"
      "? build/out.txt\0"
      "u UU N... 100644 100644 100644 100644 a b c both \"quoted\" \xC3\xA9t\xC3\xA9.txt\0"
      "! ignored.txt\0"
      "1 M\0"
      "1 .D N... 100644 000000 000000 abc abc -x\0"s;
  const auto status = GitStatusParser::parse(output);
  const std::vector<FileChange> expected = {
      expectedChange("src/my file.txt", '.', 'M'),
      // The record after a rename is its old path, never read as an entry of its own.
      expectedChange("new name", 'R', '.', "1 M. N... 100644 100644 100644 a b old name"),
      expectedChange("build/out.txt", '?', '?'),
      expectedChange("both \"quoted\" \xC3\xA9t\xC3\xA9.txt", 'U', 'U'),
      expectedChange("-x", '.', 'D'),
  };
  EXPECT_EQ(status.changes, expected);
}

TEST(StatusParser, RenameAsLastRecordEndsParsing) {
  // The output ends where the old path should follow. The rename is still listed, with no original
  // path, and the parser must not read past the end to look for one.
  const auto status = GitStatusParser::parse("2 R. N... 100644 100644 100644 a b R100 moved\0"s);
  EXPECT_EQ(status.changes, (std::vector<FileChange>{expectedChange("moved", 'R', '.')}));
}

TEST(LogParser, KeepsEveryCommitWhateverBytesItsTextsHoldAndDropsMalformedOnes) {
  const std::string a(40, 'a'), b(40, 'b'), c(40, 'c'), d(40, 'd'), e(40, 'e');
  // A commit is four fields, each ended by a NUL: id, subject, author and date. The literals are
  // split before dates that start with a digit because an octal escape takes up to three digits:
  // "\01700000000" would begin with the single character \017. Of the seven records, the one
  // without a valid id and the last, which stops after its author, are dropped, which leaves five.
  const auto output = a + "\0subject one\0Ann\0" "1700000000\0"s +
                      b + "\0sub\x1fject\0Bob\x1f\0" "1700000001\0"s +
                      c + "\0no date\0Cy\0\0"s +
                      d + "\0\0Dee\0" "12.5\0"s +
                      e + "\0word date\0Eve\0soon\0"s +
                      "not a hash\0bad \xff\0Fay\0" "1700000002\0"s +
                      a + "\0a last commit cut short\0Ann\0"s;
  const auto commits = GitLogParser::parse(output);
  ASSERT_EQ(commits.size(), 5u);
  EXPECT_EQ(commits[0].id, a);
  EXPECT_EQ(commits[0].subject, "subject one");
  EXPECT_EQ(commits[0].author, "Ann");
  EXPECT_EQ(commits[0].date, std::chrono::system_clock::time_point(std::chrono::seconds(1700000000)));
  EXPECT_EQ(commits[1].id, b);
  EXPECT_EQ(commits[1].subject, "sub\x1fject");
  EXPECT_EQ(commits[1].author, "Bob\x1f");
  // A date that is missing or no number is unknown; the commit is listed all the same.
  EXPECT_EQ(commits[2].id, c);
  EXPECT_EQ(commits[2].date, std::nullopt);
  EXPECT_EQ(commits[3].id, d);
  EXPECT_EQ(commits[3].subject, "");
  // The fraction of a second is kept: "12.5" becomes 12500 milliseconds after the epoch.
  EXPECT_EQ(commits[3].date, std::chrono::system_clock::time_point(std::chrono::milliseconds(12500)));
  EXPECT_EQ(commits[4].id, e);
  EXPECT_EQ(commits[4].date, std::nullopt);
}

TEST(StreamLines, SplitAtFeedsAndReturnsDroppingEmptyLines) {
  GitLineSplitter splitter;
  std::vector<std::string> lines;
  // The breaks fall inside lines on purpose. "Recei" ends the first chunk without a line break, so
  // it is held back and joined to "ving 10%" from the second. The line break that opens the third
  // chunk ends an empty line, which is dropped.
  for (auto chunk : {"Cloning...\rRecei"s, "ving 10%\rReceiving 100%\n"s, "\ndone\n"s, "last words"s})
    for (auto& line : splitter.split(chunk)) lines.push_back(line);
  EXPECT_EQ(lines, (std::vector<std::string>{"Cloning...", "Receiving 10%", "Receiving 100%", "done"}));
  // The end of the output delivers what had no line break.
  EXPECT_EQ(splitter.rest(), "last words");
  // Asking for the remainder also clears it, so the last words can't be delivered twice.
  EXPECT_EQ(splitter.rest(), std::nullopt);
}

TEST(StreamLines, InvalidBytesBecomeReplacementCharacters) {
  GitLineSplitter splitter;
  // The literal is split after \xFF because "b" is a hexadecimal digit and would be taken into the
  // escape. The one invalid byte becomes the three bytes of U+FFFD.
  EXPECT_EQ(splitter.split("a\xFF" "b\n"), (std::vector<std::string>{"a\xEF\xBF\xBD" "b"}));
}

}  // namespace
}  // namespace quor
