#pragma once
#include <filesystem>
#include <optional>
#include <string>

#include "QuorCore/projects/Project.hpp"
#include "QuorUI/app/GitBadge.hpp"

namespace quor {

// The small texts of the cards, the collection page and the overview tab.
namespace BrowserText {

// "1 app inside", "3 apps inside".
std::string appsInside(std::size_t count);
// "1 project", "0 projects".
std::string projectCount(std::size_t count);
// "Collection · 7 projects".
std::string collectionLine(std::size_t projects);
// The collection hero's subtitle: "3 projects live in this folder. Each one runs, has git and a
// terminal of its own."
std::string collectionSubtitle(std::size_t projects);
// A service folder below the page's root: "/" for the root itself, "/web/admin" below it. Only
// a whole-component prefix is removed, so a sub-path that repeats the root's name stays intact;
// a folder outside the root shows its full path.
std::string relativeFolder(const std::filesystem::path& folder, const std::filesystem::path& root);
// The card's git badge: "git · clean", "git · 3 changes ↑2 ↓1"; "git · ?" when no status of
// the project's repositories could be read, which must never pass for clean.
std::string gitText(const GitBadge& badge);
// The git parts alone, for the folder outline: "1 change", "↑2"; empty when clean.
std::string gitChanges(const GitBadge& badge);
// What a project card says after its name, a sentence for each thing it shows: its stack, its
// run (where it runs, or why it ended), its git summary and how many apps it holds ("Backend ·
// Procfile. Running on localhost:3000. Git: 39 changes, 2 ahead. 2 apps inside."). The parts it
// does not show (no run, no repository, no apps) are left out; so is what no page shows, the
// git of a project's page heading (`git` none).
std::string projectDescription(const std::string& stack, const std::string& run, const std::optional<GitBadge>& git,
                               std::size_t apps);
// The git summary as it is read out: "Git: clean", "Git: 3 changes, 2 ahead, 1 behind", "Git: not
// read" when no status could be read.
std::string gitSpoken(const GitBadge& badge);
// The pin button's symbol and tooltip on the cards and the detail page.
std::string pinSymbol(bool pinned);
std::string pinHelp(bool pinned);
// What a screen reader calls a card's controls, among the same controls of other cards: "Run
// shop" (a pill titled "Run Both": "Run Both in shop"), "Stop shop", "Choose what to run in
// shop", "Pin shop to tray and widget" or "Unpin shop", "Open a terminal in shop".
std::string runName(const std::string& pillTitle, const std::string& projectName);
std::string stopName(const std::string& projectName);
std::string runMenuName(const std::string& projectName);
// An entry of Run's menu, which says what it runs where: "Run shop: Frontend".
std::string runChoiceName(const std::string& actionTitle, const std::string& projectName);
std::string pinName(bool pinned, const std::string& projectName);
std::string terminalName(const std::string& projectName);
// What a screen reader hears as the project's AI panel opens and takes the focus: "Opened the AI
// panel for shop."
std::string aiPanelOpened(const std::string& projectName);
// What Run says besides its name: the ways to its menu, from the keyboard as from the pointer.
inline constexpr const char* runHelp = "A right click, a long press, Shift+F10 or the Menu key lists what it can run";
// The framework when known, else the kind's word.
std::string targetTitle(const ServiceTarget& target);
// What a folder page without a project says to do about it: what makes a project, or, for a
// folder whose package.json runs nothing, the script that package.json lacks.
std::string folderHint(bool holdsPackageWithNothingToRun);

}  // namespace BrowserText
}  // namespace quor
