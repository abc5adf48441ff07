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

  GitArguments& add(std::string word) {
    list_.push_back(std::move(word));
    return *this;
  }
  GitArguments& paths(const std::vector<std::string>& paths) {
    list_.emplace_back("--");
    list_.insert(list_.end(), paths.begin(), paths.end());
    return *this;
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
