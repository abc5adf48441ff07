#pragma once
#include <exception>
#include <filesystem>
#include <optional>
#include <stop_token>
#include <string>
#include <string_view>

#include "QuorKit/Task.hpp"
#include "QuorGit/GitError.hpp"
#include "QuorGit/GitService.hpp"

namespace quor {

// What is wrong with a new folder name. `reserved`: ".git", which would make the parent a
// repository; `tooLong`: more bytes than a file system keeps in one name.
enum class NameError { empty, invalidCharacters, alreadyExists, reserved, tooLong };

// The creator's failures, with the texts shown to the user as they stand.
class ProjectCreationError : public std::exception {
 public:
  enum class Case { invalidName, git, invalidURL, invalidBranch };

  static ProjectCreationError invalidName(NameError problem);
  static ProjectCreationError git(GitError error);
  static ProjectCreationError invalidURL();
  static ProjectCreationError invalidBranch();

  Case kind() const { return case_; }
  std::optional<NameError> nameError() const { return nameError_; }
  const std::optional<GitError>& gitError() const { return gitError_; }

  std::string errorDescription() const { return description_; }
  const char* what() const noexcept override { return description_.c_str(); }
  bool operator==(const ProjectCreationError& other) const {
    return case_ == other.case_ && nameError_ == other.nameError_ && gitError_ == other.gitError_;
  }

 private:
  ProjectCreationError(Case kind, std::optional<NameError> nameError, std::optional<GitError> gitError);

  Case case_;
  std::optional<NameError> nameError_;
  std::optional<GitError> gitError_;
  std::string description_;
};

// Adds a project folder: a new, empty one (optionally a fresh repository), or a clone. Owns the
// input rules the add-project forms apply while the user types. File work and git run off the
// main thread. A folder the system cannot create fails with its std::filesystem error; a
// cancelled clone fails with CancellationError; everything else with ProjectCreationError.
class ProjectCreator {
 public:
  explicit ProjectCreator(GitService git = GitService()) : git_(std::move(git)) {}

  // None when the trimmed name can be used in `parent`.
  static std::optional<NameError> validate(std::string_view name, const std::filesystem::path& parent);
  static bool isAcceptableURL(std::string_view text);
  // The folder name a URL suggests; may be empty.
  static std::string repositoryName(std::string_view url);
  // Whether a failed clone's destination is removed: always, except when git refused because
  // the folder already existed with something in it.
  static bool shouldRemovePartial(const std::exception_ptr& error);

  // A stop requested before the folder exists creates nothing; one requested later removes the
  // new folder. Both fail with CancellationError.
  Task<std::filesystem::path> createFolder(std::string name, std::filesystem::path parent, bool initGit,
                                           std::string defaultBranch, std::stop_token stop = {}) const;
  // `onLine` gets every output line of git, on the runner's thread. Requesting `stop` stops git,
  // removes the destination and fails with CancellationError.
  Task<std::filesystem::path> clone(std::string url, std::string name, std::filesystem::path parent,
                                    GitRunner::LineCallback onLine, std::stop_token stop = {}) const;

 private:
  GitService git_;
};

}  // namespace quor
