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

}  // namespace

GitArguments& GitArguments::withoutFilters(std::string_view listing) {
  // Records end with a NUL: the scope, then the key, a line break and the value.
  std::vector<std::string_view> fields;
  for (std::size_t start = 0; start < listing.size();) {
    const auto end = std::min(listing.find('\0', start), listing.size());
    fields.push_back(listing.substr(start, end - start));
    start = end + 1;
  }
  std::vector<std::string_view> names;
  for (std::size_t at = 0; at + 1 < fields.size(); at += 2) {
    if (isUsersOwn(fields[at])) continue;
    const auto entry = fields[at + 1];
    const auto name = filterName(entry.substr(0, entry.find('\n')));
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
