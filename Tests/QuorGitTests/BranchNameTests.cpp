// What a new branch may be called, in words, and git agreeing with every answer: each name
// refused here is one `git switch -c` refuses too, each name let through one it takes.
#include <gtest/gtest.h>

#include "GitFixture.hpp"
#include "QuorCore/projects/CommandBuilder.hpp"
#include "QuorGit/BranchName.hpp"

namespace quor {
namespace {

// No problem means the name is let through; otherwise the text must match word for word.
struct Case {
  std::string name;
  std::optional<std::string> problem;
};

TEST(BranchName, EveryRuleOfGitIsSaidInWordsAndGitAgrees) {
  // Some names break more than one rule, so the table also fixes which one is named: "bad name.."
  // has a space and two dots, and the space is reported. A clash with an existing branch runs both
  // ways, since git can't hold "fix" beside "fix/login", yet "fix/signup" fits next to it.
  const std::vector<Case> cases = {
      {"", "Enter a name for the branch."},
      {"HEAD", "A branch can't be named \u201cHEAD\u201d."},
      {"-x", "A branch name can't start with \u201c-\u201d."},
      {"my branch", "A branch name can't contain spaces."},
      {" lead", "A branch name can't contain spaces."},
      {"tab\there", "A branch name can't contain tabs, line breaks or other control characters."},
      {"bell\x7f", "A branch name can't contain tabs, line breaks or other control characters."},
      {"a~1", "A branch name can't contain \u201c~\u201d."},
      {"a^", "A branch name can't contain \u201c^\u201d."},
      {"a:b", "A branch name can't contain \u201c:\u201d."},
      {"why?", "A branch name can't contain \u201c?\u201d."},
      {"all*", "A branch name can't contain \u201c*\u201d."},
      {"a[1]", "A branch name can't contain \u201c[\u201d."},
      {"back\\slash", "A branch name can't contain \u201c\\\u201d."},
      {"a@{1}", "A branch name can't contain \u201c@{\u201d."},
      {"bad name..", "A branch name can't contain spaces."},
      {"bad..name", "A branch name can't contain \u201c..\u201d."},
      {"/lead", "A branch name can't start or end with \u201c/\u201d."},
      {"trail/", "A branch name can't start or end with \u201c/\u201d."},
      {"a//b", "A branch name can't contain \u201c//\u201d."},
      {"end.", "A branch name can't end with \u201c.\u201d."},
      {".hidden", "A branch name can't start with \u201c.\u201d, nor can a part of it after a \u201c/\u201d."},
      {"fix/.hidden", "A branch name can't start with \u201c.\u201d, nor can a part of it after a \u201c/\u201d."},
      {"topic.lock", "A branch name can't end with \u201c.lock\u201d, nor can a part of it before a \u201c/\u201d."},
      {"topic.lock/x", "A branch name can't end with \u201c.lock\u201d, nor can a part of it before a \u201c/\u201d."},
      {"main", "A branch named \u201cmain\u201d already exists."},
      {"main/next", "A branch named \u201cmain\u201d already exists, so no branch can go under it."},
      {"fix", "Branches go under \u201cfix\u201d already, such as \u201cfix/login\u201d."},
      {"feature-x", std::nullopt},
      {"fix/signup", std::nullopt},
      {"caf\u00e9", std::nullopt},
      {"v1.2@home", std::nullopt},
      {"a{b}", std::nullopt},
      {"lock.topic", std::nullopt},
  };
  test::Repository repo;
  repo.git("branch fix/login");
  // Has to list the same branches the repository holds at the start, or the two answers would be
  // about different situations.
  const std::vector<std::string> existing = {"fix/login", "main"};
  for (const auto& [name, problem] : cases) {
    SCOPED_TRACE("\"" + name + "\"");
    EXPECT_EQ(BranchName::problem(name, existing), problem);
    // Quoting hands the name to git as one word, even when it is empty or holds spaces, "*" or a
    // backslash. The echo runs only if the switch succeeded.
    const auto answer = repo.git("switch -q -c " + CommandBuilder::quote(name) + " && echo made");
    // Only the end is compared, because a refusal leaves git's own message in the answer.
    EXPECT_EQ(answer.ends_with("made\n"), !problem) << answer;
    // Goes back to main, but the branches made by accepted names stay and are not added to the
    // existing list. A new row must therefore not repeat an accepted name or go under one: after
    // "feature-x", git would refuse "feature-x/y" while problem() saw nothing wrong.
    repo.git("switch -q main");
  }
}

}  // namespace
}  // namespace quor
