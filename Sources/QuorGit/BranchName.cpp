/*
 * Finds the first reason a name can't be given to a new branch and returns it as a finished
 * sentence. `problem` runs the checks on the name alone first, and only a name that passes them is
 * compared with the existing branches. Nothing here runs git or keeps state, so the answer is only
 * as current as the `existing` list handed in.
 */
#include "QuorGit/BranchName.hpp"

#include <algorithm>

#include "QuorKit/Utf8.hpp"

namespace quor::BranchName {
namespace {

constexpr std::string_view forbiddenCharacters = "~^:?*[\\";

std::string quoted(std::string_view text) { return "\u201c" + lossyUTF8(text) + "\u201d"; }

// The cast matters where char is signed: the bytes of a non-ASCII letter would be negative there,
// so below 0x20, and "é" would count as a control character.
bool isControl(char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; }

// The parts between slashes.
std::vector<std::string_view> parts(std::string_view name) {
  std::vector<std::string_view> found;
  // A slash at either end or two in a row give empty parts: "a//b" gives "a", "" and "b".
  for (std::size_t start = 0;;) {
    const auto slash = name.find('/', start);
    found.push_back(name.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start));
    if (slash == std::string_view::npos) return found;
    start = slash + 1;
  }
}

// git's rules for the name alone, in the order a person reads the name.
std::optional<std::string> formatProblem(std::string_view name) {
  // Must stay first: `front()` and `back()` below are undefined on an empty name.
  if (name.empty()) return "Enter a name for the branch.";
  if (name == "HEAD") return "A branch can't be named \u201cHEAD\u201d.";
  if (name.front() == '-') return "A branch name can't start with \u201c-\u201d.";
  if (name.find(' ') != std::string_view::npos) return "A branch name can't contain spaces.";
  if (std::any_of(name.begin(), name.end(), isControl))
    return "A branch name can't contain tabs, line breaks or other control characters.";
  // The forbidden characters are all ASCII, so the one byte quoted in the sentence is a whole
  // character.
  if (const auto at = name.find_first_of(forbiddenCharacters); at != std::string_view::npos)
    return "A branch name can't contain " + quoted(name.substr(at, 1)) + ".";
  if (name.find("@{") != std::string_view::npos) return "A branch name can't contain \u201c@{\u201d.";
  if (name.find("..") != std::string_view::npos) return "A branch name can't contain \u201c..\u201d.";
  if (name.front() == '/' || name.back() == '/') return "A branch name can't start or end with \u201c/\u201d.";
  if (name.find("//") != std::string_view::npos) return "A branch name can't contain \u201c//\u201d.";
  if (name.back() == '.') return "A branch name can't end with \u201c.\u201d.";
  const auto pieces = parts(name);
  if (std::any_of(pieces.begin(), pieces.end(), [](std::string_view part) { return part.starts_with('.'); }))
    return "A branch name can't start with \u201c.\u201d, nor can a part of it after a \u201c/\u201d.";
  if (std::any_of(pieces.begin(), pieces.end(), [](std::string_view part) { return part.ends_with(".lock"); }))
    return "A branch name can't end with \u201c.lock\u201d, nor can a part of it before a \u201c/\u201d.";
  return std::nullopt;
}

std::optional<std::string> takenProblem(std::string_view name, const std::vector<std::string>& existing) {
  for (const auto& branch : existing) {
    if (branch == name) return "A branch named " + quoted(name) + " already exists.";
    // The added slash limits this to whole parts: beside "fix", "fix/login" is refused but "fixes"
    // is not.
    if (name.starts_with(branch + "/"))
      return "A branch named " + quoted(branch) + " already exists, so no branch can go under it.";
    if (branch.starts_with(std::string(name) + "/"))
      return "Branches go under " + quoted(name) + " already, such as " + quoted(branch) + ".";
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::string> problem(std::string_view name, const std::vector<std::string>& existing) {
  if (auto format = formatProblem(name)) return format;
  return takenProblem(name, existing);
}

}  // namespace quor::BranchName
