#pragma once
#include <initializer_list>
#include <string>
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
  // and no index write at all where git would only refresh it. What the user asks for (commit,
  // fetch, pull, push) keeps git's normal behaviour.
  static GitArguments passiveRead(std::initializer_list<std::string> words) {
    GitArguments arguments{"--no-optional-locks", "-c", "core.hooksPath=/dev/null", "-c", "core.fsmonitor=false",
                           "-c", "log.showSignature=false"};
    arguments.list_.insert(arguments.list_.end(), words.begin(), words.end());
    return arguments;
  }
  // "diff" as such a read, without external diff programs or text conversion filters.
  static GitArguments passiveDiff(std::initializer_list<std::string> options) {
    auto arguments = passiveRead({"diff", "--no-ext-diff", "--no-textconv"});
    arguments.list_.insert(arguments.list_.end(), options.begin(), options.end());
    return arguments;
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
  operator std::vector<std::string>() const { return list_; }

 private:
  std::vector<std::string> list_;
};

}  // namespace quor
