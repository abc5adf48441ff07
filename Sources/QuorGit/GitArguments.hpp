#pragma once
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace quor {

// The one way git argument lists are built. Fixed words and options go first; what comes from
// outside goes where git cannot read it as an option: paths after "--", names (branches,
// remotes) after "--end-of-options". A value of an option (a commit message after "-m") is
// safe as it stands, since git takes the next word as that value whatever it looks like.
class GitArguments {
 public:
  GitArguments(std::initializer_list<std::string> words) : list_(words) {}

  // A read the application runs by itself, unasked (status, history, branches, a diff): no
  // program named in the repository's own configuration may run, so opening a downloaded
  // folder runs none of its code: no hook (a status that refreshes a stale index would run
  // post-index-change), no fsmonitor, no signature check (log.showSignature runs gpg.program),
  // no clean or process filter (a status hashes a file whose stat data changed through its
  // filter; the runner turns off each filter the repository defines, see `withoutFilters`),
  // and no index write at all where git would only refresh it. What the user asks for (commit,
  // fetch, pull, push) keeps git's normal behaviour.
  static GitArguments passiveRead(std::initializer_list<std::string> words) {
    GitArguments arguments{"--no-optional-locks", "-c", "core.hooksPath=/dev/null", "-c", "core.fsmonitor=false",
                           "-c", "log.showSignature=false"};
    arguments.passive_ = true;
    arguments.list_.insert(arguments.list_.end(), words.begin(), words.end());
    return arguments;
  }
  // Such a read that opens no file of the work tree (where the work tree is, a setting): no
  // filter could run, so the runner lists none first.
  static GitArguments passiveLookup(std::initializer_list<std::string> words) {
    auto arguments = passiveRead(words);
    arguments.passive_ = false;
    return arguments;
  }
  // "diff" as such a read, without external diff programs or text conversion filters.
  static GitArguments passiveDiff(std::initializer_list<std::string> options) {
    auto arguments = passiveRead({"diff", "--no-ext-diff", "--no-textconv", ignoreDirtySubmodules});
    arguments.list_.insert(arguments.list_.end(), options.begin(), options.end());
    return arguments;
  }
  // A status or diff that finds a submodule's files changed runs git's status inside it, with
  // the submodule's own filters, which the superproject's configuration does not name. Such a
  // read tells a submodule's new commits, not its edited files (its own project shows those).
  static constexpr const char* ignoreDirtySubmodules = "--ignore-submodules=dirty";

  bool isPassiveRead() const { return passive_; }

  // The filters of every configuration git reads here, each with its scope, and the other
  // files any of them includes: git's own listing, which runs no program and follows includes.
  static GitArguments filterListing() {
    return {"config", "-z", "--show-scope", "--get-regexp", "^(filter|include|includeif)\\."};
  }
  // The filters of `filterListing`'s answer (git's bytes) that the repository's configuration
  // defines (its own files and what they include, not the user's or the system's), each turned
  // off: its clean, smudge and process commands empty (git runs no empty command) and not
  // required. The values come from a variable (`--config-env`) that the runner sets empty:
  // unlike "-c", which ends the key at its first "=", that form takes any name a
  // configuration can hold. The read needs no listing of its own any more.
  GitArguments& withoutFilters(std::string_view listing);
  // Whether, by `filterListing`'s answer, the repository's configuration includes other files.
  static bool includesOtherFiles(std::string_view listing);
  static constexpr const char* emptyVariable = "BRANTIC_GIT_EMPTY";

  // The repository named outright, its git folder and its work tree: git looks for neither,
  // so a git folder that is no longer one fails the read instead of git taking a folder
  // further up for the repository, and no setting puts the work tree elsewhere.
  GitArguments& inRepository(const std::string& gitFolder, const std::string& workTree) {
    list_.insert(list_.begin(), {"--git-dir=" + gitFolder, "--work-tree=" + workTree});
    return *this;
  }

  GitArguments& add(std::string word) {
    list_.push_back(std::move(word));
    return *this;
  }
  GitArguments& paths(const std::vector<std::string>& paths) {
    list_.emplace_back("--");
    list_.insert(list_.end(), paths.begin(), paths.end());
    return *this;
  }
  // The paths come on standard input, each ended by a NUL (`pathInput`): any number of them
  // fits, which a command line cannot promise, and none is read as an option.
  GitArguments& pathsFromInput() {
    list_.emplace_back("--pathspec-from-file=-");
    list_.emplace_back("--pathspec-file-nul");
    return *this;
  }
  // The whole work tree, wherever in it git runs: the one pathspec git reads as its top, ":/".
  // One pathspec is matched against every file at once; a list of all the paths would be
  // matched path by path, file by file. The runner's literal pathspecs would take ":/" for a
  // file of that name: this command alone reads it as git's own magic again.
  GitArguments& wholeTree() {
    list_.insert(list_.begin(), "--no-literal-pathspecs");
    list_.emplace_back("--");
    list_.emplace_back(":/");
    return *this;
  }
  static std::string pathInput(const std::vector<std::string>& paths) {
    std::string input;
    for (const auto& path : paths) input.append(path).push_back('\0');
    return input;
  }
  GitArguments& names(std::initializer_list<std::string> names) {
    list_.emplace_back("--end-of-options");
    list_.insert(list_.end(), names.begin(), names.end());
    return *this;
  }

  const std::vector<std::string>& list() const { return list_; }

 private:
  std::vector<std::string> list_;
  bool passive_ = false;
};

}  // namespace quor
