/*
 * Decides, without touching a widget, which terminal is shown, how tabs and terminals are named,
 * what the help texts say and what a key press means. The functions hold no state and work only on
 * their arguments, so their results depend on nothing else. Names for screen readers go through
 * the same numbering as the tab titles, which keeps the two in step.
 */
#include "QuorUI/terminal/TerminalPanelRules.hpp"

#include <gdk/gdkkeysyms.h>

#include <algorithm>
#include <cctype>

#include "QuorKit/TextCut.hpp"
#include "QuorTerminal/TerminalSession.hpp"

namespace quor::TerminalPanelRules {

std::optional<std::size_t> shownIndex(const std::vector<std::string>& ids,
                                      const std::optional<std::string>& selectedID) {
  if (ids.empty()) return std::nullopt;
  if (selectedID) {
    const auto found = std::ranges::find(ids, *selectedID);
    if (found != ids.end()) return static_cast<std::size_t>(found - ids.begin());
  }
  return ids.size() - 1;
}

std::vector<std::string> tabTitles(const std::vector<std::string>& titles) {
  std::vector<std::string> shown;
  shown.reserve(titles.size());
  for (std::size_t index = 0; index < titles.size(); ++index) {
    // Counts equal titles before this one, so the first keeps its plain title and order alone sets
    // the number. For "api", "web", "api" the last finds one earlier match and becomes "api (2)".
    const auto same = std::count(titles.begin(), titles.begin() + static_cast<std::ptrdiff_t>(index), titles[index]);
    shown.push_back(same == 0 ? titles[index] : titles[index] + " (" + std::to_string(same + 1) + ")");
  }
  return shown;
}

std::vector<std::string> terminalNames(const std::vector<std::filesystem::path>& directories) {
  std::vector<std::string> names;
  names.reserve(directories.size());
  for (const auto& directory : directories) names.push_back("Terminal in " + folderName(directory));
  return tabTitles(names);
}

std::string endedName(std::string_view terminalName) { return std::string(terminalName) + ", shell ended"; }

std::string folderName(const std::filesystem::path& directory) {
  const auto name = directory.filename();
  if (!name.empty()) return name.string();
  // A path ending in a slash has an empty filename: "/src/api/" has the parent "/src/api", whose
  // filename is "api". For "/" both are empty and so is the result.
  return directory.parent_path().filename().string();
}

std::string newTerminalHelp(std::string_view folder) { return "New terminal in " + std::string(folder); }

std::string invitation(std::string_view folder) { return "Open a real terminal in " + oneLine(folder) + "."; }

TerminalKey terminalKey(unsigned keyval, Gdk::ModifierType state) {
  // Only these modifiers count. Caps Lock and pointer button bits in the state are masked out, so
  // they cannot keep a shortcut from matching.
  const auto modifiers = Gdk::ModifierType::SHIFT_MASK | Gdk::ModifierType::CONTROL_MASK |
                             Gdk::ModifierType::ALT_MASK | Gdk::ModifierType::SUPER_MASK | Gdk::ModifierType::META_MASK;
  const auto held = state & modifiers;
  const bool none = held == Gdk::ModifierType{};
  const bool shift = held == Gdk::ModifierType::SHIFT_MASK;
  if (keyval == GDK_KEY_F6 && none) return TerminalKey::focusNext;
  if (keyval == GDK_KEY_F6 && shift) return TerminalKey::focusPrevious;
  if ((keyval == GDK_KEY_Menu && none) || (keyval == GDK_KEY_F10 && shift)) return TerminalKey::menu;
  if ((keyval == GDK_KEY_Insert || keyval == GDK_KEY_KP_Insert) && shift) return TerminalKey::paste;
  if (held != (Gdk::ModifierType::CONTROL_MASK | Gdk::ModifierType::SHIFT_MASK)) return TerminalKey::shell;
  // With Shift held the key value normally arrives as a capital, so it is lowered before it is
  // compared with the small letters below.
  switch (gdk_keyval_to_lower(keyval)) {
    case GDK_KEY_w: return TerminalKey::close;
    case GDK_KEY_r: return TerminalKey::read;
    case GDK_KEY_c: return TerminalKey::copy;
    case GDK_KEY_v: return TerminalKey::paste;
    default: return TerminalKey::shell;
  }
}

std::string keysHelp(bool shellEnded) {
  const std::string keys =
      "F6 moves to the next control, Shift+F6 to the previous one; Ctrl+Shift+C copies, Ctrl+Shift+V pastes, the "
      "Menu key opens its menu; Ctrl+Shift+W closes this terminal; Ctrl+Shift+R shows its text to read line by line.";
  if (shellEnded) return std::string(TerminalSession::endedNote) + " " + keys;
  return "Tab goes to the shell. " + keys;
}

std::vector<MenuEntry> menuEntries() {
  return {{"Copy", "terminal.copy", "<Control><Shift>c"}, {"Paste", "terminal.paste", "<Control><Shift>v"}};
}

std::string readerName(std::string_view terminalName) {
  std::string name(terminalName);
  // The cast to unsigned char matters: tolower is undefined for negative values other than EOF,
  // which a plain char can hold. "Terminal in api" gives "Text of terminal in api".
  if (!name.empty()) name[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(name[0])));
  return "Text of " + name;
}

std::string readerHelp() { return "Escape goes back to the terminal."; }

}  // namespace quor::TerminalPanelRules
