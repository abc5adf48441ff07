/*
 * Checks how ProjectCreator makes new project folders and clones repositories: which names and
 * addresses it accepts, what it reports on failure and what it leaves on disk. The first tests
 * cover the pure checks on names, URLs and error texts; the later ones run whole operations in a
 * temporary parent folder. Real git serves where the outcome is easy to produce, and a script
 * replaces it for failures, partly made folders and cancellation. A recurring rule is that a
 * failed or cancelled operation leaves no half-made folder, except one that git refused because it
 * already held files.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>

#include "GitFixture.hpp"
#include "QuorGit/CancellationError.hpp"
#include "QuorGit/ProjectCreator.hpp"

namespace quor {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;
using test::TempDir;

// A creator whose git is a script: clone arguments are "clone --progress -- URL NAME".
ProjectCreator withFakeGit(const TempDir& folder, const std::string& body) {
  // The script is written into the given folder. Tests that pass the parent folder therefore find
  // "fake-git" there too, and look for the project folder by name instead of expecting an empty
  // parent.
  return ProjectCreator(GitService(GitRunner({}, folder.writeScript("fake-git", body))));
}

// Fixes the error type to look for, so that a test can compare a refusal with the expected value
// in one line.
template <class T>
std::optional<ProjectCreationError> creationFailure(Task<T> task) {
  return test::failureOf<ProjectCreationError>(std::move(task));
}

TEST(NewFolderNames, AreTrimmedAndChecked) {
  TempDir parent;
  parent.write("file", "x");
  parent.makeFolder("folder");
  // The name is judged after trimming: " folder " collides with the existing folder and " .git "
  // is reserved, while " My App " passes. An existing file blocks a name just as a folder does.
  // The s suffix on "a\0b" keeps the zero byte and what follows it; a plain literal would be cut
  // to "a".
  const std::vector<std::pair<std::string, std::optional<NameError>>> cases = {
      {"   ", NameError::empty},  {".", NameError::invalidCharacters},   {" .. ", NameError::invalidCharacters},
      {"a/b", NameError::invalidCharacters}, {"a:b", NameError::invalidCharacters},
      {"a\0b"s, NameError::invalidCharacters}, {"file", NameError::alreadyExists},
      {" folder ", NameError::alreadyExists}, {" My App ", std::nullopt}, {"-x", std::nullopt},
      {" .git ", NameError::reserved}, {".github", std::nullopt},
      {std::string(255, 'n'), std::nullopt}, {std::string(300, 'n'), NameError::tooLong},
      {[] {
         std::string name;
         // Two bytes a letter make 256, one more than the limit of 255. The name has only 128
         // letters, so this catches a check that counts letters instead of bytes.
         for (int letter = 0; letter < 128; ++letter) name += "\u00e9";
         return name;
       }(), NameError::tooLong},  // 128 letters of two bytes each
  };
  for (const auto& [name, expected] : cases) EXPECT_EQ(ProjectCreator::validate(name, parent.path()), expected) << name;
}

TEST(CreationErrors, SpeakTheUsersWords) {
  // These sentences are shown to users, so the wording is compared exactly. An error that wraps a
  // GitError speaks with that error's own text.
  const std::vector<std::pair<ProjectCreationError, std::string>> cases = {
      {ProjectCreationError::invalidName(NameError::empty), "Enter a name."},
      {ProjectCreationError::invalidName(NameError::invalidCharacters),
       "Names can't contain \u201C/\u201D or be \u201C.\u201D or \u201C..\u201D."},
      {ProjectCreationError::invalidName(NameError::alreadyExists), "A folder with that name already exists here."},
      {ProjectCreationError::invalidName(NameError::reserved), "\u201C.git\u201D is the name of git's own folder."},
      {ProjectCreationError::invalidName(NameError::tooLong), "Names can be at most 255 bytes long."},
      {ProjectCreationError::git(GitError::notARepo()), "This folder is not a git repository."},
      {ProjectCreationError::invalidURL(), "That doesn't look like a repository URL."},
      {ProjectCreationError::invalidBranch(), "That branch name isn't valid."},
  };
  for (const auto& [error, text] : cases) EXPECT_EQ(error.errorDescription(), text);
}

TEST(CloneURLs, OnlyRepositoryAddressesAreAccepted) {
  // Surrounding blanks and the case of the scheme don't matter, but blanks or line breaks inside
  // do. The short host:path form needs a user in front, so "github.com:o/app.git" is refused. A
  // leading dash would reach git as an option, and "ext::" names a transport that runs a command;
  // an address with "::" is refused even where it belongs to a bracketed host.
  const std::vector<std::pair<std::string, bool>> cases = {
      {"/Users/me/repo", true},
      {"file:///srv/repo.git", true},
      {"HTTPS://github.com/o/app.git", true},
      {"  https://github.com/o/app.git  ", true},
      {"ssh://git@host/o/app", true},
      {"git@github.com:o/app.git", true},
      {"ftp://host/app", false},
      {"git+ssh://host/app", false},
      {"github.com:o/app.git", false},
      {"git@github.com:o/my app.git", false},
      {"-uhttps://x", false},
      {"ext::sh -c touch% /tmp/pwned", false},
      {"https://[::1]/app", false},
      {"https://host/a\nb", false},
      {"", false},
      {"   ", false},
      {"app", false},
  };
  for (const auto& [url, accepted] : cases) EXPECT_EQ(ProjectCreator::isAcceptableURL(url), accepted) << url;
}

TEST(CloneURLs, SuggestAFolderName) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"https://github.com/owner/app.git", "app"}, {"https://github.com/owner/app.git/", "app"},
      {"git@github.com:app.git", "app"},           {"https://host/owner/App.GIT", "App.GIT"},
      {" /srv/repos/tool// ", "tool"},              {"/", ""},
      {"", ""},                                    {"app.git.git", "app.git"},
      // Empty pieces are left out: the name is the last piece that holds something.
      {"https://host/owner/.git", "owner"},        {"git@host:", "git@host"},
      {"host:/", "host"},                          {"::", ""},
  };
  for (const auto& [url, name] : cases) EXPECT_EQ(ProjectCreator::repositoryName(url), name) << url;
}

TEST(CreatingFolders, MakesATrimmedFolderOptionallyARepository) {
  TempDir parent;
  const ProjectCreator creator;
  // The empty branch name is accepted here because no repository is asked for; with true in its
  // place the same value is refused as an invalid branch.
  EXPECT_EQ(blockOn(creator.createFolder(" Plain App ", parent.path(), false, "")), parent / "Plain App");
  EXPECT_TRUE(fs::is_directory(parent / "Plain App"));
  EXPECT_FALSE(fs::exists(parent / "Plain App" / ".git"));
  // The branch name is trimmed like the folder name, so git starts on "trunk".
  const auto repo = blockOn(creator.createFolder("Repo", parent.path(), true, " trunk "));
  EXPECT_EQ(blockOn(GitService().status(repo)).branch, "trunk");
}

TEST(CreatingFolders, RefusesBadInputBeforeTouchingTheDisk) {
  TempDir parent;
  const ProjectCreator creator;
  for (const auto* branch : {"", " ", "-x", "my branch"})
    EXPECT_EQ(creationFailure(creator.createFolder("App", parent.path(), true, branch)),
              ProjectCreationError::invalidBranch());
  EXPECT_EQ(creationFailure(creator.createFolder("a/b", parent.path(), true, "main")),
            ProjectCreationError::invalidName(NameError::invalidCharacters));
  // Proves that the checks come before the folder is made: none of the refused calls above left
  // anything behind.
  EXPECT_TRUE(fs::is_empty(parent.path()));
  // A missing parent isn't a naming mistake, so it surfaces as the filesystem's own exception and
  // not as a ProjectCreationError.
  EXPECT_THROW(blockOn(creator.createFolder("App", parent / "missing", false, "")), fs::filesystem_error);
}

TEST(CreatingFolders, AFailedInitialisationLeavesNoFolder) {
  TempDir parent;
  const auto creator = withFakeGit(parent, "echo 'fatal: cannot init' >&2; exit 128");
  EXPECT_EQ(creationFailure(creator.createFolder("App", parent.path(), true, "main")),
            ProjectCreationError::git(GitError::commandFailed(128, "fatal: cannot init")));
  // A folder left behind would also block a second try, since its name would then be refused as
  // already existing.
  EXPECT_FALSE(fs::exists(parent / "App"));
}

TEST(Cloning, ClonesALocalRepositoryIntoATrimmedName) {
  test::Repository source;
  TempDir parent;
  std::vector<std::string> lines;
  // Guards the list in case the callback is called on a thread other than the one running the
  // test.
  std::mutex lock;
  const auto folder = blockOn(ProjectCreator().clone("  " + source.path().string() + " ", " Copy ", parent.path(),
                                                     [&](const std::string& line) {
                                                       std::lock_guard guard(lock);
                                                       lines.push_back(line);
                                                     }));
  EXPECT_EQ(folder, parent / "Copy");
  EXPECT_EQ(test::readFile(folder / "README.md"), "hello\n");
  EXPECT_FALSE(lines.empty());
}

// Git looks for a helper named by the scheme as written ("git-remote-FILE", "git-remote-HTTPS"):
// an address with its scheme in capitals is cloned all the same.
TEST(Cloning, AnAddressWithItsSchemeInCapitalsIsCloned) {
  test::Repository source;
  TempDir parent;
  // The empty braces pass no callback: a clone must work without anyone listening to its output.
  const auto folder = blockOn(ProjectCreator().clone("FILE://" + source.path().string(), "copy", parent.path(), {}));
  EXPECT_EQ(test::readFile(folder / "README.md"), "hello\n");
}

// A failed clone says git's failure, not the line it began with ("Cloning into 'app'...") nor
// the advice after it ("Please make sure you have the correct access rights…").
TEST(Cloning, AFailureSaysWhatFailedNotGitsProgress) {
  TempDir parent;
  const auto missing = (parent / "missing").string();
  // The clone goes through a file address to a path that doesn't exist, so git really fails,
  // without needing a network.
  const auto failure = creationFailure(ProjectCreator().clone("file://" + missing, "app", parent.path(), {}));
  ASSERT_TRUE(failure && failure->gitError());
  // Git starts this line with "fatal:" and ends it without a full stop; what the user reads is the
  // bare sentence.
  EXPECT_EQ(failure->errorDescription(), "'" + missing + "' does not appear to be a git repository.");
  EXPECT_FALSE(fs::exists(parent / "app"));
}

TEST(Cloning, RefusesBadInputWithoutTouchingTheDisk) {
  TempDir parent;
  parent.makeFolder("taken");
  const ProjectCreator creator;
  // Both calls are refused by the checks on address and name, so the host and the source path
  // don't need to exist.
  EXPECT_EQ(creationFailure(creator.clone("ftp://host/app", "app", parent.path(), {})), ProjectCreationError::invalidURL());
  EXPECT_EQ(creationFailure(creator.clone("/srv/app", "taken", parent.path(), {})),
            ProjectCreationError::invalidName(NameError::alreadyExists));
  EXPECT_EQ(fs::directory_iterator(parent.path())->path(), parent / "taken");
}

TEST(Cloning, AFailureIsClassifiedAndItsFolderRemoved) {
  TempDir parent;
  // The fifth argument is NAME, so the script makes the folder as git would before failing. Seven
  // lines of noise come before the marker, which must still be found because it is the last line,
  // and it alone becomes the error's text.
  const auto creator = withFakeGit(parent, "mkdir \"$5\"; for i in 1 2 3 4 5 6 7; do echo \"noise $i\"; done; "
                                           "echo 'remote: Repository not found.' >&2; exit 128");
  EXPECT_EQ(creationFailure(creator.clone("https://host/app.git", "app", parent.path(), {})),
            ProjectCreationError::git(GitError::authFailed("remote: Repository not found.")));
  EXPECT_FALSE(fs::exists(parent / "app"));
}

TEST(Cloning, AFolderGitRefusedToFillIsLeftAlone) {
  TempDir parent;
  // The script makes the folder itself because an existing one would be refused by the name check.
  // It stands for a folder that appears between that check and git's own look; its files belong to
  // someone else and must not be deleted.
  const auto creator = withFakeGit(parent, "mkdir \"$5\"; touch \"$5/keep\"; "
                                           "echo \"fatal: destination path '$5' already exists and is not an empty directory.\"; exit 128");
  const auto failure = creationFailure(creator.clone("https://host/app.git", "app", parent.path(), {}));
  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->kind(), ProjectCreationError::Case::git);
  EXPECT_TRUE(fs::exists(parent / "app" / "keep"));
}

TEST(Cloning, CancellingStopsGitAndRemovesTheFolder) {
  TempDir parent;
  // The folder is made before the line is printed, and that line triggers the cancellation, so
  // there is certain to be something to clean up. The long sleep keeps git running until it is
  // stopped.
  const auto creator = withFakeGit(parent, "mkdir \"$5\"; echo Cloning; sleep 30");
  std::stop_source stop;
  std::chrono::steady_clock::time_point stopped;
  EXPECT_THROW(blockOn(creator.clone("https://host/app.git", "app", parent.path(),
                                     [&](const std::string&) {
                                       // Noted just before the request, so the time measured below
                                       // covers the stopping and cleaning up, not the start of the
                                       // process.
                                       stopped = std::chrono::steady_clock::now();
                                       stop.request_stop();
                                     },
                                     stop.get_token())),
               CancellationError);
  // Far sooner than the fake's sleep would end, with room for a busy machine.
  EXPECT_LT(std::chrono::steady_clock::now() - stopped, std::chrono::seconds(15));
  EXPECT_FALSE(fs::exists(parent / "app"));
}

TEST(Cloning, ACancelledCloneFailsEvenWhenGitFinished) {
  TempDir parent;
  // Ignoring the termination signal lets the script finish with 0 although it was told to stop.
  // The cancellation must win over that success, and the finished folder must go too.
  const auto creator = withFakeGit(parent, "trap '' TERM; mkdir \"$5\"; exit 0");
  std::stop_source stop;
  stop.request_stop();
  EXPECT_THROW(blockOn(creator.clone("https://host/app.git", "app", parent.path(), {}, stop.get_token())),
               CancellationError);
  EXPECT_FALSE(fs::exists(parent / "app"));
}

TEST(Cloning, ACancelledLocalCloneLeavesNothingBehind) {
  test::Repository source;
  TempDir parent;
  std::stop_source stop;
  stop.request_stop();
  EXPECT_THROW(blockOn(ProjectCreator().clone(source.path().string(), "copy", parent.path(), {}, stop.get_token())),
               CancellationError);
  // The whole parent can be checked here because this test uses real git and puts no script into
  // it.
  EXPECT_TRUE(fs::is_empty(parent.path()));
}

TEST(Cloning, OnlyARefusedNonEmptyFolderIsKept) {
  // The rule is judged on a stored exception of whatever type, so a helper wraps the different
  // errors.
  const auto with = [](auto error) { return std::make_exception_ptr(error); };
  EXPECT_FALSE(ProjectCreator::shouldRemovePartial(
      with(GitError::commandFailed(128, "fatal: destination path 'x' already exists and is not an empty directory."))));
  EXPECT_TRUE(ProjectCreator::shouldRemovePartial(with(GitError::commandFailed(128, "fatal: other"))));
  // The same words under another kind of error don't protect the folder: both the commandFailed
  // kind and git's message are needed to keep it.
  EXPECT_TRUE(ProjectCreator::shouldRemovePartial(with(GitError::authFailed("already exists and is not an empty directory"))));
  EXPECT_TRUE(ProjectCreator::shouldRemovePartial(with(CancellationError())));
  EXPECT_TRUE(ProjectCreator::shouldRemovePartial(with(std::runtime_error("x"))));
}

}  // namespace
}  // namespace quor
