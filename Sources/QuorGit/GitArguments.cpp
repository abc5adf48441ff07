#include "QuorGit/GitArguments.hpp"

#include <algorithm>
#include <optional>

namespace quor {
namespace {

// The scopes of the user's own settings; every other one (local, worktree, command) is the
// repository's or unknown.
bool isUsersOwn(std::string_view scope) { return scope == "system" || scope == "global"; }

// "filter.<name>.<variable>" to its name, which may hold dots, spaces, "=" or be empty; none
// for a key without a name.
std::optional<std::string_view> filterName(std::string_view key) {
  constexpr std::string_view prefix = "filter.";
  if (!key.starts_with(prefix)) return std::nullopt;
  const auto lastDot = key.rfind('.');
  if (lastDot < prefix.size()) return std::nullopt;
  return key.substr(prefix.size(), lastDot - prefix.size());
}

// The keys of the listing's entries that the repository's configuration holds (its own files
// and what they include), in order. Records end with a NUL: the scope, then the key, a line
// break and the value.
std::vector<std::string_view> repositoryKeys(std::string_view listing) {
  std::vector<std::string_view> fields;
  for (std::size_t start = 0; start < listing.size();) {
    const auto end = std::min(listing.find('\0', start), listing.size());
    fields.push_back(listing.substr(start, end - start));
    start = end + 1;
  }
  std::vector<std::string_view> keys;
  for (std::size_t at = 0; at + 1 < fields.size(); at += 2)
    if (!isUsersOwn(fields[at])) keys.push_back(fields[at + 1].substr(0, fields[at + 1].find('\n')));
  return keys;
}

}  // namespace

bool GitArguments::includesOtherFiles(std::string_view listing) {
  const auto keys = repositoryKeys(listing);
  return std::any_of(keys.begin(), keys.end(),
                     [](std::string_view key) { return key.starts_with("include.") || key.starts_with("includeif."); });
}

GitArguments& GitArguments::withoutFilters(std::string_view listing) {
  passive_ = false;
  std::vector<std::string_view> names;
  for (const auto key : repositoryKeys(listing)) {
    const auto name = filterName(key);
    if (name && std::find(names.begin(), names.end(), *name) == names.end()) names.push_back(*name);
  }
  std::vector<std::string> switches;
  for (const auto name : names)
    for (const std::string_view variable : {"clean", "smudge", "process", "required"})
      switches.push_back("--config-env=filter." + std::string(name) + "." + std::string(variable) + "=" + emptyVariable);
  list_.insert(list_.begin(), switches.begin(), switches.end());
  return *this;
}

}  // namespace quor
