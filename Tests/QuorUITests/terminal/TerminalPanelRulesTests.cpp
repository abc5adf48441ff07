/*
 * Checks the terminal panel's rules as plain functions, with no window, shell or session behind
 * them. Values go in and the returned index, text or key meaning is compared with tables of cases.
 * The texts build on one another: a folder gives a terminal its name, equal names are numbered,
 * and the names for the reader and for an ended terminal are made from that finished name. The key
 * table and the help text belong together, since a person learns the keys from that help.
 */
#include <gdk/gdkkeysyms.h>
#include <gtest/gtest.h>

#include "QuorUI/terminal/TerminalPanelRules.hpp"

namespace quor {
namespace {

using namespace TerminalPanelRules;

TEST(TerminalPanelRules, ShowsTheSelectedSessionElseTheLastElseNone) {
  const std::vector<std::string> ids{"a", "b", "c"};
  struct Case {
    std::optional<std::string> selected;
    std::optional<std::size_t> shown;
  };
  // "b" is found at index 1 and "a" at 0. No selection, and "gone", which matches no id, both give
  // 2, the last of three.
  for (const auto& [selected, shown] : {Case{"b", 1}, Case{"a", 0}, Case{std::nullopt, 2}, Case{"gone", 2}})
    EXPECT_EQ(shownIndex(ids, selected), shown) << selected.value_or("none");
  // An empty list has no last entry to fall back on, so the answer is no index, with or without a
  // selection.
  EXPECT_EQ(shownIndex({}, std::string("a")), std::nullopt);
  EXPECT_EQ(shownIndex({}, std::nullopt), std::nullopt);
}

TEST(TerminalPanelRules, TabsOfOneTitleReadTheirNumber) {
  using Titles = std::vector<std::string>;
  // The first of equal titles stays bare and later ones count from 2. Only equal titles count: in
  // api, web, api, api the web between them does not move the number on. The order is kept.
  const std::vector<std::pair<Titles, Titles>> cases{
      {{}, {}},
      {{"api"}, {"api"}},
      {{"web", "api"}, {"web", "api"}},
      {{"api", "web", "api", "api"}, {"api", "web", "api (2)", "api (3)"}},
      {{"vim notes.md", "api", "vim notes.md"}, {"vim notes.md", "api", "vim notes.md (2)"}},
  };
  for (const auto& [titles, shown] : cases) EXPECT_EQ(tabTitles(titles), shown);
}

TEST(TerminalPanelRules, TerminalsOfOneFolderReadTheirNumber) {
  EXPECT_EQ(terminalNames({"/p/webshop", "/p/api/", "/p/webshop"}),
            (std::vector<std::string>{"Terminal in webshop", "Terminal in api", "Terminal in webshop (2)"}));
  // The name goes into the middle of a sentence, so its first letter turns small while the number
  // at its end stays.
  EXPECT_EQ(readerName("Terminal in webshop (2)"), "Text of terminal in webshop (2)");
}

TEST(TerminalPanelRules, TextsNameTheFolderOfThePage) {
  EXPECT_EQ(folderName("/home/me/projects/api"), "api");
  // The last component of a path ending in a slash is empty to std::filesystem, so the slash must
  // not cost the folder its name.
  EXPECT_EQ(folderName("/home/me/projects/api/"), "api");
  EXPECT_EQ(newTerminalHelp("api"), "New terminal in api");
  EXPECT_EQ(invitation("api"), "Open a real terminal in api.");
}

TEST(TerminalPanelRules, F6LeavesTheTerminalCtrlShiftWClosesItCtrlShiftRReadsItTheClipboardsKeysCopyAndPasteEveryOtherKeyIsTheShells) {
  using Mod = Gdk::ModifierType;
  struct Case {
    unsigned key;
    Mod held;
    TerminalKey meant;
  };
  // Caps Lock held with Shift yields the small letter, so those rows pair w, r and v with
  // LOCK_MASK and expect the same meaning. A further modifier does count: Ctrl+F6 and
  // Ctrl+Shift+Alt+R go to the shell.
  const std::vector<Case> cases{
      {GDK_KEY_F6, Mod{}, TerminalKey::focusNext},
      {GDK_KEY_F6, Mod::SHIFT_MASK, TerminalKey::focusPrevious},
      {GDK_KEY_W, Mod::CONTROL_MASK | Mod::SHIFT_MASK, TerminalKey::close},
      {GDK_KEY_w, Mod::CONTROL_MASK | Mod::SHIFT_MASK | Mod::LOCK_MASK, TerminalKey::close},
      {GDK_KEY_F6, Mod::CONTROL_MASK, TerminalKey::shell},
      {GDK_KEY_w, Mod::CONTROL_MASK, TerminalKey::shell},
      {GDK_KEY_Tab, Mod{}, TerminalKey::shell},
      {GDK_KEY_ISO_Left_Tab, Mod::SHIFT_MASK, TerminalKey::shell},
      {GDK_KEY_Escape, Mod{}, TerminalKey::shell},
      {GDK_KEY_R, Mod::CONTROL_MASK | Mod::SHIFT_MASK, TerminalKey::read},
      {GDK_KEY_r, Mod::CONTROL_MASK | Mod::SHIFT_MASK | Mod::LOCK_MASK, TerminalKey::read},
      {GDK_KEY_r, Mod::CONTROL_MASK, TerminalKey::shell},
      {GDK_KEY_R, Mod::CONTROL_MASK | Mod::SHIFT_MASK | Mod::ALT_MASK, TerminalKey::shell},
      // The clipboard's keys, as terminals on this desktop have them; Ctrl+C and Ctrl+V stay
      // the shell's (Ctrl+C interrupts).
      {GDK_KEY_C, Mod::CONTROL_MASK | Mod::SHIFT_MASK, TerminalKey::copy},
      {GDK_KEY_V, Mod::CONTROL_MASK | Mod::SHIFT_MASK, TerminalKey::paste},
      {GDK_KEY_v, Mod::CONTROL_MASK | Mod::SHIFT_MASK | Mod::LOCK_MASK, TerminalKey::paste},
      {GDK_KEY_Insert, Mod::SHIFT_MASK, TerminalKey::paste},
      {GDK_KEY_KP_Insert, Mod::SHIFT_MASK, TerminalKey::paste},
      {GDK_KEY_c, Mod::CONTROL_MASK, TerminalKey::shell},
      {GDK_KEY_v, Mod::CONTROL_MASK, TerminalKey::shell},
      {GDK_KEY_Insert, Mod{}, TerminalKey::shell},
      {GDK_KEY_Menu, Mod{}, TerminalKey::menu},
      {GDK_KEY_F10, Mod::SHIFT_MASK, TerminalKey::menu},
      {GDK_KEY_F10, Mod{}, TerminalKey::shell},
  };
  for (const auto& c : cases) EXPECT_EQ(terminalKey(c.key, c.held), c.meant) << gdk_keyval_name(c.key);
  // The help has to name these keys both while the shell runs and after it has ended.
  for (const bool ended : {false, true})
    for (const char* key : {"F6", "Shift+F6", "Ctrl+Shift+W", "Ctrl+Shift+R", "Ctrl+Shift+C", "Ctrl+Shift+V", "Menu"})
      EXPECT_NE(keysHelp(ended).find(key), std::string::npos) << key;
}

TEST(TerminalPanelRules, ATerminalWhoseShellHasEndedSaysSo) {
  EXPECT_EQ(endedName("Terminal in api (2)"), "Terminal in api (2), shell ended");
  // Searching backwards from position 0 can match only at the very start, so a result of 0 means
  // the help begins with this sentence.
  EXPECT_EQ(keysHelp(true).rfind("The shell has ended.", 0), 0u) << keysHelp(true);
  // Tab goes nowhere once nothing reads the keys.
  EXPECT_EQ(keysHelp(true).find("Tab goes to the shell"), std::string::npos);
  EXPECT_EQ(keysHelp(false).find("ended"), std::string::npos);
}

}  // namespace
}  // namespace quor
