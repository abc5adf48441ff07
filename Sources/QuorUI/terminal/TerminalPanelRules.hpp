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

// What a screen reader calls each terminal, in tab order: "Terminal in" and its folder's name,
// numbered from the second of one folder on ("Terminal in api (2)"), as the tabs are.
std::vector<std::string> terminalNames(const std::vector<std::filesystem::path>& directories);
// The name of a terminal whose shell has ended says so after its own.
std::string endedName(std::string_view terminalName);

// The folder's own name, also for a path written with a trailing slash.
std::string folderName(const std::filesystem::path& directory);
// The "plus" button's tooltip.
std::string newTerminalHelp(std::string_view folder);
// The empty state's line under "Run things by hand".
std::string invitation(std::string_view folder);

// The keys a terminal leaves to the window rather than to its shell, which keeps every other
// key, Tab included: F6 and Shift+F6 move the focus to the next or the previous control, as
// between the panes of a window, Ctrl+Shift+W closes the terminal, as terminals on this
// desktop do, and Ctrl+Shift+R shows its text to read (the terminal offers a screen reader
// none of its own). The clipboard's keys are those of terminals on this desktop too:
// Ctrl+Shift+C copies, Ctrl+Shift+V and Shift+Insert paste, and the Menu key or Shift+F10 opens
// the menu a secondary click opens.
enum class TerminalKey { shell, focusNext, focusPrevious, close, read, copy, paste, menu };
TerminalKey terminalKey(unsigned keyval, Gdk::ModifierType state);
// What a screen reader says of a terminal besides its name: that its shell has ended, once it
// has, and those keys.
std::string keysHelp(bool shellEnded = false);

// The entries of a terminal's menu, in order: what each reads, the action it runs (of the
// group "terminal") and its key, which the menu shows beside it.
struct MenuEntry {
  std::string title;
  std::string action;
  std::string accelerator;
};
std::vector<MenuEntry> menuEntries();

// The name of the text a terminal shows to read, and what it says besides: how to go back.
std::string readerName(std::string_view terminalName);
std::string readerHelp();

}  // namespace TerminalPanelRules
}  // namespace quor
