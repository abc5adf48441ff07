/*
 * Runs the probe executable through a shell and compares its JSON output and exit status as one
 * string. Successful operations print a result and exit with 0, while refused ones print an error
 * object and exit with 1.
 */
#include <gtest/gtest.h>

#include "GitFixture.hpp"
#include "QuorCore/projects/CommandBuilder.hpp"

namespace quor {
namespace {

// The arguments go into the shell line as they are, so callers must quote paths themselves. The
// appended echo turns the exit status into a last line of text.
std::string probe(const std::string& arguments) {
  return test::shellOutput(std::string(QUOR_PROBE_PATH) + " " + arguments + "; echo \"exit $?\"");
}

TEST(ProbeGit, PrintsStatusAndOperationOutcomes) {
  test::Repository repo;
  repo.write("a b.txt", "x");
  const auto dir = CommandBuilder::quote(repo.path().string());
  EXPECT_EQ(probe("git status " + dir),
            "{\"branch\":\"main\",\"upstream\":null,\"ahead\":0,\"behind\":0,\"changes\":[{\"path\":\"a b.txt\","
            "\"index\":\"?\",\"worktree\":\"?\"}],\"isDetached\":false,\"hasCommits\":true}\nexit 0\n");
  // Follows the status check because staging would change the "?" letters expected there.
  EXPECT_EQ(probe("git do " + dir + " stage 'a b.txt'"), "{\"ok\":true}\nexit 0\n");
  EXPECT_EQ(probe("git do " + dir + " pull merge"), "{\"error\":\"This branch has no upstream branch yet.\"}\nexit 1\n");
  EXPECT_EQ(probe("create-folder " + dir + " ' x/y '"),
            "{\"error\":\"Names can't contain \u201C/\u201D or be \u201C.\u201D or \u201C..\u201D.\"}\nexit 1\n");
}

// A stash that conflicted and was staged as it stood: the probe's commit is refused as the tab's is.
TEST(ProbeGit, ACommitOfConflictMarkersIsRefused) {
  test::Repository repo;
  test::popAConflictingStash(repo.path());
  repo.git("add f");
  // Taken before the attempt, so that comparing it afterwards proves that the refused commit left
  // the branch where it was.
  const auto head = repo.git("rev-parse HEAD");
  EXPECT_EQ(probe("git do " + CommandBuilder::quote(repo.path().string()) + " commit Pop"),
            "{\"error\":\"Can't commit while f still holds conflict markers. Remove them, or commit anyway to keep "
            "them.\"}\nexit 1\n");
  EXPECT_EQ(repo.git("rev-parse HEAD"), head);
}

}  // namespace
}  // namespace quor
