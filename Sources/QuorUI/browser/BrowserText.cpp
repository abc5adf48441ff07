/*
 * Turns counts, names, paths and git badges into the short texts shown on pages and read out by
 * screen readers. The functions keep no state, so they can be called in any order; the longer
 * texts are built from the shorter ones, and a change to `projectCount` or `gitSpoken` shows up in
 * the sentences around them.
 */
#include "QuorUI/browser/BrowserText.hpp"

#include "QuorKit/TextCut.hpp"

namespace quor::BrowserText {
namespace {

// Works on the text of the path alone: the disk is not read and symbolic links are not followed.
std::filesystem::path normal(const std::filesystem::path& path) {
  std::filesystem::path clean = path.lexically_normal();
  // A trailing slash would otherwise leave an empty last component, and a root of "/srv/shop/"
  // would no longer match the start of "/srv/shop/web".
  if (clean.has_relative_path() && !clean.has_filename()) clean = clean.parent_path();  // "a/b/" -> "a/b"
  return clean;
}

}  // namespace

std::string appsInside(std::size_t count) {
  return count == 1 ? "1 app inside" : std::to_string(count) + " apps inside";
}

std::string projectCount(std::size_t count) {
  return count == 1 ? "1 project" : std::to_string(count) + " projects";
}

std::string collectionLine(std::size_t projects) { return "Collection · " + projectCount(projects); }

std::string collectionSubtitle(std::size_t projects) {
  return projectCount(projects) + " live in this folder. Each one runs, has git and a terminal of its own.";
}

// Walks both paths together, component by component. With the root "/srv/shop",
// "/srv/shop/web/shop" gives "/web/shop", while "/srv/shopping" and the parent "/srv" both come
// back whole, in normalised form.
std::string relativeFolder(const std::filesystem::path& folder, const std::filesystem::path& root) {
  const std::filesystem::path inside = normal(folder), base = normal(root);
  auto at = inside.begin();
  for (auto part = base.begin(); part != base.end(); ++part, ++at)
    if (at == inside.end() || *at != *part) return inside.string();
  std::string relative;
  for (; at != inside.end(); ++at) relative += "/" + at->string();
  return relative.empty() ? "/" : relative;
}

// Does not ask `wasRead()`: an empty result alone cannot tell clean from unread, so a caller
// checks that first, as `gitText` does.
std::string gitChanges(const GitBadge& badge) {
  std::string parts;
  const auto add = [&parts](const std::string& part) { parts += (parts.empty() ? "" : " ") + part; };
  if (badge.changes > 0) add(std::to_string(badge.changes) + (badge.changes == 1 ? " change" : " changes"));
  if (badge.ahead > 0) add("↑" + std::to_string(badge.ahead));
  if (badge.behind > 0) add("↓" + std::to_string(badge.behind));
  return parts;
}

std::string gitText(const GitBadge& badge) {
  if (!badge.wasRead()) return "git · ?";
  const std::string parts = gitChanges(badge);
  return "git · " + (parts.empty() ? std::string("clean") : parts);
}

// Tests the same three counts as `gitChanges`, with words in place of arrows. A count added to one
// belongs in the other, or a badge could look changed and be read out as clean.
std::string gitSpoken(const GitBadge& badge) {
  if (!badge.wasRead()) return "Git: not read";
  std::string parts;
  const auto add = [&parts](const std::string& part) { parts += (parts.empty() ? "" : ", ") + part; };
  if (badge.changes > 0) add(std::to_string(badge.changes) + (badge.changes == 1 ? " change" : " changes"));
  if (badge.ahead > 0) add(std::to_string(badge.ahead) + " ahead");
  if (badge.behind > 0) add(std::to_string(badge.behind) + " behind");
  return "Git: " + (parts.empty() ? std::string("clean") : parts);
}

// No `git` leaves the git sentence out, whereas a badge that was not read still says "Git: not
// read."
std::string projectDescription(const std::string& stack, const std::string& run, const std::optional<GitBadge>& git,
                               std::size_t apps) {
  std::string said;
  const auto add = [&said](const std::string& sentence) {
    if (sentence.empty()) return;
    // "Starting…" keeps its own ending and "Backend · Procfile" gains a full stop. The ellipsis
    // takes several bytes in UTF-8, so it is compared as a string, not a character.
    const bool ended = sentence.ends_with('.') || sentence.ends_with("…");
    said += (said.empty() ? "" : " ") + sentence + (ended ? "" : ".");
  };
  add(stack);
  add(run);
  if (git) add(gitSpoken(*git));
  if (apps > 0) add(appsInside(apps));
  return said;
}

std::string pinSymbol(bool pinned) { return pinned ? "pin.fill" : "pin"; }

std::string pinHelp(bool pinned) { return pinned ? "Unpin" : "Pin to tray and widget"; }

std::string runName(const std::string& pillTitle, const std::string& projectName) {
  // Matches the plain pill title exactly; any other title takes the "in" form below.
  if (pillTitle == "Run") return "Run " + oneLine(projectName);
  return pillTitle + " in " + oneLine(projectName);
}

std::string stopName(const std::string& projectName) { return "Stop " + oneLine(projectName); }

std::string runMenuName(const std::string& projectName) { return "Choose what to run in " + oneLine(projectName); }

std::string runChoiceName(const std::string& actionTitle, const std::string& projectName) {
  return "Run " + oneLine(projectName) + ": " + actionTitle;
}

std::string pinName(bool pinned, const std::string& projectName) {
  return pinned ? "Unpin " + oneLine(projectName) : "Pin " + oneLine(projectName) + " to tray and widget";
}

std::string terminalName(const std::string& projectName) { return "Open a terminal in " + oneLine(projectName); }

std::string aiPanelOpened(const std::string& projectName) {
  return "Opened the AI panel for " + oneLine(projectName) + ".";
}

std::string targetTitle(const ServiceTarget& target) { return target.framework.value_or(displayWord(target.kind)); }

std::string folderHint(bool holdsPackageWithNothingToRun) {
  // The explicit `std::string` lets `+` join the last sentence, as two literals cannot be added.
  // Both choices end in a space for it.
  return std::string(holdsPackageWithNothingToRun
                         ? "Its package.json has no dev, start or serve script. Add one and it will appear as a project. "
                         : "Add a package.json, pubspec.yaml, manage.py or docker-compose.yml and it will appear as a "
                           "project. ") +
         "Meanwhile you can use the terminal and git.";
}

}  // namespace quor::BrowserText
