/*
 * Checks the input for a new project, then makes its folder or has git clone into it. Both tasks
 * first run the name check on a worker, act, and hold a git failure in an exception_ptr while the
 * folder is cleaned up; only then do they throw. A requested stop takes precedence over the git
 * failure at that point. The static checks keep no state, so a form can call them before a task
 * repeats them.
 */
#include "QuorGit/ProjectCreator.hpp"

#include <glib.h>
#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <system_error>

#include "QuorKit/Async.hpp"
#include "QuorGit/CancellationError.hpp"
#include "QuorKit/TextCut.hpp"

namespace quor {
namespace {

namespace fs = std::filesystem;

// Compared with a scheme already in lower case, so entries here must be lower case too.
constexpr std::array<std::string_view, 5> acceptedSchemes{"https", "http", "ssh", "git", "file"};

// The longest name Linux file systems keep, in bytes.
constexpr std::size_t longestName = 255;

std::string describeCreationError(ProjectCreationError::Case kind, std::optional<NameError> nameError,
                     const std::optional<GitError>& gitError) {
  using Case = ProjectCreationError::Case;
  // Expects nameError to be set for invalidName and gitError for git, as the factories below do.
  switch (kind) {
    case Case::invalidName:
      switch (*nameError) {
        case NameError::empty: return "Enter a name.";
        case NameError::invalidCharacters: return "Names can't contain \u201C/\u201D or be \u201C.\u201D or \u201C..\u201D.";
        case NameError::alreadyExists: return "A folder with that name already exists here.";
        case NameError::reserved: return "\u201C.git\u201D is the name of git's own folder.";
        case NameError::tooLong:
          return "Names can be at most " + std::to_string(longestName) + " bytes long.";
      }
      return {};
    case Case::git: return gitError->errorDescription();
    case Case::invalidURL: return "That doesn't look like a repository URL.";
    case Case::invalidBranch: return "That branch name isn't valid.";
  }
  return {};
}

// user@host:path, the short form of an ssh address.
bool isScpLikeAddress(std::string_view text) {
  // Compiled on first use and kept for the life of the process. The user part is required, so
  // "host:path" does not match.
  static GRegex* const pattern = g_regex_new("^[A-Za-z0-9._-]+@[A-Za-z0-9.-]+:[^\\s]+$", G_REGEX_OPTIMIZE,
                                             static_cast<GRegexMatchFlags>(0), nullptr);
  return g_regex_match_full(pattern, text.data(), static_cast<gssize>(text.size()), 0,
                            static_cast<GRegexMatchFlags>(0), nullptr, nullptr);
}

std::string lowercased(std::string_view text) {
  std::string lower(text);
  // Changes only A to Z whatever the locale, so the bytes of other UTF-8 characters stay intact.
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return g_ascii_tolower(c); });
  return lower;
}

// Git runs a scheme's helper by the scheme's name as written ("git-remote-HTTPS", which does
// not exist), so an address accepted in any case is handed on with its scheme in lower case.
std::string withLowercaseScheme(std::string_view url) {
  const auto separator = url.find("://");
  // A plain path or the short ssh form has no scheme and passes unchanged.
  if (separator == std::string_view::npos) return std::string(url);
  return lowercased(url.substr(0, separator)) + std::string(url.substr(separator));
}

// Git could take a leading dash for an option. Other names git refuses are left to git, whose
// failure createFolder passes on.
bool isBadBranch(const std::string& branch) {
  return branch.empty() || branch.starts_with('-') || branch.find(' ') != std::string::npos;
}

// Any failure as the git error it carries, or as commandFailed(-1, its text).
GitError asGitError(const std::exception_ptr& failure) {
  // An exception_ptr cannot be inspected directly, so it is rethrown and sorted by the catch
  // clauses.
  try {
    std::rethrow_exception(failure);
  } catch (const GitError& error) {
    return error;
  } catch (const std::exception& error) {
    return GitError::commandFailed(-1, error.what());
  } catch (...) {
    return GitError::commandFailed(-1, "Unknown error");
  }
}

bool isCancellation(const std::exception_ptr& failure) {
  try {
    std::rethrow_exception(failure);
  } catch (const CancellationError&) {
    return true;
  } catch (...) {
    return false;
  }
}

// Failing on an existing folder matters to createFolder: past this call the folder is its own, so
// a later removal cannot hit one that appeared after the name check.
void makeFolder(const fs::path& folder) {
  // One level only, and an existing folder is an error, unlike create_directory.
  if (mkdir(folder.c_str(), 0777) != 0)
    throw fs::filesystem_error("Cannot create the folder", folder, std::error_code(errno, std::generic_category()));
}

// Each worker's work is a named object: GCC 12 destroys a capturing temporary in a co_await twice.
Task<void> removeFolder(fs::path folder) {
  auto work = [folder] {
    std::error_code ignored;
    // The error_code form keeps a failed removal from replacing the error that the caller is about
    // to throw.
    fs::remove_all(folder, ignored);
  };
  co_await onWorker(std::move(work));
}

// The name checks touch the file system, so they run on a worker too.
Task<void> requireUsableName(std::string name, fs::path parent) {
  auto work = [name, parent] { return ProjectCreator::validate(name, parent); };
  const auto problem = co_await onWorker(std::move(work));
  if (problem) throw ProjectCreationError::invalidName(*problem);
}

}  // namespace

// Members are initialised in declaration order, so the description is built from the stored
// gitError_; the parameter has been moved from by then.
ProjectCreationError::ProjectCreationError(Case kind, std::optional<NameError> nameError,
                                           std::optional<GitError> gitError)
    : case_(kind), nameError_(nameError), gitError_(std::move(gitError)),
      description_(describeCreationError(case_, nameError_, gitError_)) {}

ProjectCreationError ProjectCreationError::invalidName(NameError problem) {
  return ProjectCreationError(Case::invalidName, problem, std::nullopt);
}
ProjectCreationError ProjectCreationError::git(GitError error) {
  return ProjectCreationError(Case::git, std::nullopt, std::move(error));
}
ProjectCreationError ProjectCreationError::invalidURL() {
  return ProjectCreationError(Case::invalidURL, std::nullopt, std::nullopt);
}
ProjectCreationError ProjectCreationError::invalidBranch() {
  return ProjectCreationError(Case::invalidBranch, std::nullopt, std::nullopt);
}

std::optional<NameError> ProjectCreator::validate(std::string_view name, const fs::path& parent) {
  const auto trimmed = std::string(trimmingWhitespace(name));
  if (trimmed.empty()) return NameError::empty;
  // The explicit length 3 makes the NUL part of the searched set; without it the literal would end
  // before it.
  if (trimmed == "." || trimmed == ".." || trimmed.find_first_of(std::string_view("/:\0", 3)) != std::string::npos)
    return NameError::invalidCharacters;
  if (trimmed == ".git") return NameError::reserved;
  // Counts bytes, not characters: 128 letters of two bytes each make 256 and are refused, 127 make
  // 254 and pass.
  if (trimmed.size() > longestName) return NameError::tooLong;
  std::error_code error;
  // A lookup that fails counts as a free name; the problem then shows when the folder is made.
  if (fs::exists(parent / trimmed, error)) return NameError::alreadyExists;
  return std::nullopt;
}

bool ProjectCreator::isAcceptableURL(std::string_view text) {
  const auto url = std::string(trimmingWhitespace(text));
  if (url.empty()) return false;
  // A leading dash could reach git as an option, and "helper::address" is git's syntax for running
  // a named remote helper.
  if (url.starts_with('-') || url.find("::") != std::string::npos || url.find('\0') != std::string::npos ||
      url.find('\n') != std::string::npos)
    return false;
  // Only absolute local paths pass. One like "../app" has neither a scheme nor a user part, so the
  // checks below refuse it.
  if (url.starts_with('/')) return true;
  if (const auto separator = url.find("://"); separator != std::string::npos)
    return std::ranges::find(acceptedSchemes, lowercased(url.substr(0, separator))) != acceptedSchemes.end();
  return isScpLikeAddress(url);
}

// For "user@host:team/app.git/" the slash goes, then ".git", and what follows the last break is
// "app".
std::string ProjectCreator::repositoryName(std::string_view url) {
  auto text = std::string(trimmingWhitespace(url));
  while (text.ends_with('/')) text.pop_back();
  if (text.ends_with(".git")) text.resize(text.size() - 4);
  // The last piece that is not empty: "owner/.git" names "owner", "host:" names "host".
  const auto end = text.find_last_not_of("/:");
  // Nothing but separators was left, as for "/", so there is no name to suggest.
  if (end == std::string::npos) return {};
  text.resize(end + 1);
  const auto lastBreak = text.find_last_of("/:");
  return lastBreak == std::string::npos ? text : text.substr(lastBreak + 1);
}

bool ProjectCreator::shouldRemovePartial(const std::exception_ptr& error) {
  try {
    std::rethrow_exception(error);
  } catch (const GitError& gitError) {
    // Recognised by git's English wording, so this text must match the message in the language git
    // runs in.
    return !(gitError.kind() == GitError::Case::commandFailed &&
             gitError.text().find("already exists and is not an empty directory") != std::string::npos);
  } catch (...) {
    return true;
  }
}

Task<fs::path> ProjectCreator::createFolder(std::string name, fs::path parent, bool initGit,
                                            std::string defaultBranch, std::stop_token stop) const {
  // A coroutine keeps only the this pointer; the copy lets it go on if the creator is destroyed
  // during a co_await.
  const GitService git = git_;
  const auto trimmedName = std::string(trimmingWhitespace(name));
  const auto branch = std::string(trimmingWhitespace(defaultBranch));
  co_await requireUsableName(trimmedName, parent);
  // Checked before the folder is made, so a bad branch leaves nothing behind; without initGit the
  // branch is ignored.
  if (initGit && isBadBranch(branch)) throw ProjectCreationError::invalidBranch();
  if (stop.stop_requested()) throw CancellationError();
  const auto folder = parent / trimmedName;
  auto work = [folder] { makeFolder(folder); };
  // Outside the try block, so a failed mkdir leaves as its own error and no folder is removed.
  co_await onWorker(std::move(work));
  std::exception_ptr failure;
  try {
    if (initGit) co_await git.initRepository(folder, branch);
  } catch (...) {
    // Kept for later because co_await is not allowed inside a catch handler, and the removal needs
    // one.
    failure = std::current_exception();
  }
  // initRepository is not given the stop token, so a stop during it is noticed here and the
  // finished repository is removed.
  if (!failure && !stop.stop_requested()) co_return folder;
  co_await removeFolder(folder);
  // Must come before asGitError: after a stop, failure may be null, and rethrowing a null
  // exception_ptr is undefined.
  if (stop.stop_requested()) throw CancellationError();
  throw ProjectCreationError::git(asGitError(failure));
}

Task<fs::path> ProjectCreator::clone(std::string url, std::string name, fs::path parent,
                                     GitRunner::LineCallback onLine, std::stop_token stop) const {
  const GitService git = git_;
  if (!isAcceptableURL(url)) throw ProjectCreationError::invalidURL();
  const auto trimmedName = std::string(trimmingWhitespace(name));
  co_await requireUsableName(trimmedName, parent);
  const auto destination = parent / trimmedName;
  std::exception_ptr failure;
  try {
    co_await git.clone(withLowercaseScheme(trimmingWhitespace(url)), parent, trimmedName, std::move(onLine), stop);
    // Git may finish just as the stop is requested. Throwing inside the try sends the complete
    // clone through the same removal as a failed one.
    if (stop.stop_requested()) throw CancellationError();
    co_return destination;
  } catch (...) {
    failure = std::current_exception();
  }
  // The failure decides, not the stop: a folder git refused to clone into stays even when a stop
  // was requested too.
  if (shouldRemovePartial(failure)) co_await removeFolder(destination);
  if (stop.stop_requested() || isCancellation(failure)) throw CancellationError();
  throw ProjectCreationError::git(asGitError(failure));
}

}  // namespace quor
