/*
 * Sets up test repositories by running git as shell command lines in the repository's folder.
 */
#include "GitFixture.hpp"

#include "QuorCore/projects/CommandBuilder.hpp"

namespace quor::test {

std::string gitIn(const std::filesystem::path& folder, const std::string& arguments) {
  // The && keeps git from running in the caller's folder when cd fails.
  return shellOutput("cd " + CommandBuilder::quote(folder.string()) + " && git " + arguments + " 2>&1");
}

Repository::Repository(bool withFirstCommit) {
  git("init -q -b main");
  if (withFirstCommit) commitFile("README.md", "hello\n", "first");
}

void Repository::commitFile(const std::string& path, const std::string& text, const std::string& message) {
  write(path, text);
  // After --, a path beginning with a dash is not taken for an option.
  git("add -- " + CommandBuilder::quote(path));
  git("commit -q -m " + CommandBuilder::quote(message));
}

}  // namespace quor::test
