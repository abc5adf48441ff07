#pragma once
#include <gdkmm/enums.h>

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quor {

// What the terminal panel shows, apart from any widget so it reads as a table.
namespace TerminalPanelRules {

// The position of the session the panel shows: the selected one, else the last one (a
// selection that names no listed session shows the last while no tab looks selected), none
// when nothing is listed.
std::optional<std::size_t> shownIndex(const std::vector<std::string>& ids,
                                      const std::optional<std::string>& selectedID);

// What each tab reads, in tab order: the session's title, and from the second tab of the same
// title on, its number among them ("api", "api (2)"), so two tabs of one folder differ.
std::vector<std::string> tabTitles(const std::vector<std::string>& titles);

// The folder's own name, also for a path written with a trailing slash.
std::string folderName(const std::filesystem::path& directory);
// The "plus" button's tooltip.
std::string newTerminalHelp(std::string_view folder);
// The empty state's line under "Run things by hand".
std::string invitation(std::string_view folder);

// The keys a terminal leaves to the window rather than to its shell, which keeps every other
// key, Tab included: F6 and Shift+F6 move the focus to the next or the previous control, as
// between the panes of a window, and Ctrl+Shift+W closes the terminal, as terminals on this
// desktop do.
enum class TerminalKey { shell, focusNext, focusPrevious, close };
TerminalKey terminalKey(unsigned keyval, Gdk::ModifierType state);
// What a screen reader says of a terminal besides its name: those keys.
std::string keysHelp();

}  // namespace TerminalPanelRules
}  // namespace quor
