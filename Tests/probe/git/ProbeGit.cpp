// git status DIR | git log DIR [N] | git branches DIR | git diff DIR PATH [--staged]
// git repos DIR | git identity DIR | git do DIR OPERATION [ARGS...]
// create-folder PARENT NAME [--git BRANCH] | clone URL PARENT NAME
#include <chrono>
#include <cstdio>
#include <map>
#include <nlohmann/json.hpp>

#include "Probe.hpp"
#include "QuorKit/Task.hpp"
#include "QuorKit/Utf8.hpp"
#include "QuorGit/CancellationError.hpp"
#include "QuorGit/GitService.hpp"
#include "QuorGit/ProjectCreator.hpp"

namespace {

using nlohmann::ordered_json;
using quor::blockOn;
using Arguments = std::vector<std::string>;

// Runs the git layer and the project creator from the command line and prints what they return as
// JSON. The three verbs at the end check their argument counts, then do their work inside
// reporting, which turns an exception into an error line and exit status 1. The library calls give
// back tasks, so blockOn waits for one to finish before its result is used. The JSON helpers turn
// the finished values into objects, with null for a missing optional.
template <class T>
ordered_json optional(const std::optional<T>& value) {
  return value ? ordered_json(*value) : ordered_json(nullptr);
}

// The two status letters are single chars, so each is made a one-character string; a bare char
// would be written as a number. The key originalPath appears just for a change that has one, and
// its bytes pass through lossyUTF8 because JSON text must be UTF-8.
ordered_json changeJSON(const quor::FileChange& change) {
  ordered_json json{{"path", change.displayPath()}, {"index", std::string(1, change.index)},
                    {"worktree", std::string(1, change.worktree)}};
  if (change.originalPath) json["originalPath"] = quor::lossyUTF8(*change.originalPath);
  return json;
}

ordered_json statusJSON(const quor::RepoStatus& status) {
  ordered_json changes = ordered_json::array();
  for (const auto& change : status.changes) changes.push_back(changeJSON(change));
  return {{"branch", optional(status.branch)}, {"upstream", optional(status.upstream)},
          {"ahead", status.ahead},             {"behind", status.behind},
          {"changes", changes},                {"isDetached", status.isDetached},
          {"hasCommits", status.hasCommits}};
}

// Keeps the order of the commits it is given; no commits give an empty array.
ordered_json logJSON(const std::vector<quor::CommitInfo>& commits) {
  ordered_json list = ordered_json::array();
  for (const auto& commit : commits) {
    // A date git could not read is null.
    ordered_json date;
    // Seconds since the clock's epoch as a double, so a fraction of a second is kept. Without a
    // date the value stays default-constructed, which is null.
    if (commit.date) date = std::chrono::duration<double>(commit.date->time_since_epoch()).count();
    list.push_back({{"id", commit.id}, {"subject", commit.subject}, {"author", commit.author}, {"date", date}});
  }
  return list;
}

// Runs the work; any error of the git layer or the creator is printed as {"error": text}.
int reporting(const std::function<int()>& work) {
  try {
    // A usage error inside the work is a plain return value, so its status 2 passes through here
    // unchanged.
    return work();
  } catch (const quor::CancellationError&) {
    // This handler stands before the general one so that a cancellation gets its own fixed text
    // and not what().
    quor::probe::printJSONLine({{"error", "Clone cancelled."}});
  } catch (const std::exception& error) {
    quor::probe::printJSONLine({{"error", error.what()}});
  }
  return 1;
}

// Names must match exactly, case included; an unknown one gives nullopt, which the pull operation
// answers with its usage text.
std::optional<quor::PullStrategy> strategyNamed(const std::string& name) {
  if (name == "ffOnly") return quor::PullStrategy::ffOnly;
  if (name == "merge") return quor::PullStrategy::merge;
  if (name == "rebase") return quor::PullStrategy::rebase;
  return std::nullopt;
}

// The change the status lists for `path`, or a working-tree change when it lists none.
quor::FileChange changeFor(const quor::GitService& git, const std::string& repo, const std::string& path,
                           bool staged) {
  // The starting value for a path the status does not list: '.' in the index place and 'M' in the
  // worktree place, so a diff can still be asked for.
  quor::FileChange file{path, '.', 'M', std::nullopt};
  // Compares with the stored path, not with displayPath, so the argument must be spelled as the
  // status holds it.
  for (const auto& change : blockOn(git.status(repo)).changes)
    if (change.path == path) file = change;
  // For a staged diff the worktree letter becomes '.' and the original path is dropped. A listed
  // change that counts as staged with index 'A' gives 'A' and '.'; one that is not staged gives
  // 'M' and '.'.
  if (staged) file = {path, file.isStaged() ? file.index : 'M', '.', std::nullopt};
  return file;
}

int runOperation(const quor::GitService& git, const std::string& repo, const std::string& operation,
                 const Arguments& rest) {
  // Fetches the sole argument of an operation. A wrong count throws the usage text, which
  // reporting in gitVerb prints as an error line with status 1, unlike usageError, which writes to
  // stderr and gives 2.
  const auto one = [&](const char* usage) {
    if (rest.size() != 1) throw std::invalid_argument(usage);
    return rest[0];
  };
  // The chain takes the first operation that matches. A commit without a message fails its own
  // condition and so falls to the usage error at the end; its optional second argument defaults to
  // an empty string.
  if (operation == "stage") blockOn(git.stage(repo, rest));
  else if (operation == "unstage") blockOn(git.unstage(repo, rest));
  else if (operation == "discard") blockOn(git.discard(repo, rest));
  else if (operation == "commit" && !rest.empty()) blockOn(git.commit(repo, rest[0], rest.size() > 1 ? rest[1] : ""));
  else if (operation == "fetch") blockOn(git.fetch(repo));
  else if (operation == "pull") {
    // With no argument the strategy is ffOnly. The name is checked before the pull starts, so a
    // misspelt one leaves the repository untouched.
    const auto strategy = strategyNamed(rest.empty() ? "ffOnly" : rest[0]);
    if (!strategy) return quor::probe::usageError("pull [ffOnly|merge|rebase]");
    blockOn(git.pull(repo, *strategy));
  } else if (operation == "push") blockOn(git.push(repo));
  else if (operation == "switch") blockOn(git.switchBranch(repo, one("switch NAME")));
  else if (operation == "create-branch") blockOn(git.createBranch(repo, one("create-branch NAME")));
  else return quor::probe::usageError("git do DIR stage|unstage|discard|commit|fetch|pull|push|switch|create-branch");
  // Reached when the operation's task ended without an exception; the printing call also supplies
  // the exit status 0.
  return quor::probe::printJSONLine({{"ok", true}});
}

int gitVerb(const Arguments& arguments) {
  if (arguments.size() < 2) return quor::probe::usageError("git status|log|branches|diff|repos|identity|do DIR ...");
  const auto& command = arguments[0];
  const auto& repo = arguments[1];
  // The size check above makes this offset valid. For "diff DIR a.txt --staged" the command is
  // "diff", the repo is DIR and rest holds a.txt and --staged.
  const Arguments rest(arguments.begin() + 2, arguments.end());
  const quor::GitService git;
  if (command == "repos") {
    ordered_json list = ordered_json::array();
    for (const auto& found : quor::GitService::findRepos(repo)) list.push_back(found.string());
    return quor::probe::printJSONLine(list);
  }
  // The lambda captures by reference, which holds because reporting runs it before this function
  // returns.
  return reporting([&] {
    if (command == "status") return quor::probe::printJSONLine(statusJSON(blockOn(git.status(repo))));
    // Without a count 30 commits are asked for. Text that is no number makes stoi throw, and
    // reporting prints that as an error line.
    if (command == "log") return quor::probe::printJSONLine(logJSON(blockOn(git.log(repo, rest.empty() ? 30 : std::stoi(rest[0])))));
    if (command == "branches") return quor::probe::printJSONLine(blockOn(git.branches(repo)));
    if (command == "identity") {
      const auto identity = blockOn(git.effectiveIdentity(repo));
      return quor::probe::printJSONLine({{"name", optional(identity.name)}, {"email", optional(identity.email)}});
    }
    if (command == "diff" && !rest.empty()) {
      const bool staged = rest.size() > 1 && rest[1] == "--staged";
      return quor::probe::printJSONLine(blockOn(git.diff(repo, changeFor(git, repo, rest[0], staged))));
    }
    // rest[0] is the operation and what follows it becomes the operation's own arguments: "do DIR
    // switch main" passes "switch" and a list holding main.
    if (command == "do" && !rest.empty()) return runOperation(git, repo, rest[0], Arguments(rest.begin() + 1, rest.end()));
    return quor::probe::usageError("git status|log|branches|diff|repos|identity|do DIR ...");
  });
}

int createFolderVerb(const Arguments& arguments) {
  // The flag counts just in third place with a branch after it, so four arguments without "--git"
  // there are a usage error.
  const bool withGit = arguments.size() == 4 && arguments[2] == "--git";
  if (arguments.size() != 2 && !withGit) return quor::probe::usageError("create-folder PARENT NAME [--git BRANCH]");
  return reporting([&] {
    const quor::ProjectCreator creator;
    // The creator takes the name before the parent, the reverse of the command line, so the
    // indexes are swapped on purpose. Without "--git" the branch is an empty string.
    const auto folder =
        blockOn(creator.createFolder(arguments[1], arguments[0], withGit, withGit ? arguments[3] : ""));
    return quor::probe::printJSONLine({{"folder", folder.string()}});
  });
}

int cloneVerb(const Arguments& arguments) {
  if (arguments.size() != 3) return quor::probe::usageError("clone URL PARENT NAME");
  return reporting([&] {
    const quor::ProjectCreator creator;
    // The same swap as in createFolderVerb: the name, argument 2, goes before the parent, argument
    // 1.
    const auto folder = blockOn(creator.clone(arguments[0], arguments[2], arguments[1], {}));
    return quor::probe::printJSONLine({{"folder", folder.string()}});
  });
}

// These objects exist for their constructors, which enter the verbs in the table before main looks
// one up.
quor::probe::Registration git{"git", "status|log|branches|diff|repos|identity|do DIR ...", gitVerb};
quor::probe::Registration createFolder{"create-folder", "PARENT NAME [--git BRANCH]", createFolderVerb};
quor::probe::Registration clone{"clone", "URL PARENT NAME", cloneVerb};

}  // namespace
