/*
 * Drives the real panel in a GTK window and reads back what a person would meet: tabs, focus,
 * accessible names, text and drawn colours. The sessions live in a TerminalTabs that the panel is
 * given by reference, so a test may act through the panel's buttons or on the tabs directly and
 * expect the panel to follow. Shell output, focus and drawing arrive through the main loop, so the
 * tests wait for a condition before checking what depends on it. The tabs are declared before the
 * window and so outlive it, and tests that still have sessions at their end close them there.
 */
#include <gtest/gtest.h>
#include <gtkmm/window.h>
#include <vte/vte.h>

#include <algorithm>
#include <string>
#include <vector>

#include "QuorCore/settings/HexColor.hpp"
#include "QuorCore/settings/ThemeCatalog.hpp"
#include "QuorTerminal/TerminalTabs.hpp"
#include "QuorUI/design/accessibility/AccessibleName.hpp"
#include "QuorUI/design/ThemeRoot.hpp"
#include "QuorUI/design/WindowContext.hpp"
#include "QuorUI/terminal/TerminalPanel.hpp"
#include "Support/TestEnvironment.hpp"
#include "QuorUITests/design/DesignTestSupport.hpp"
#include "QuorUITests/window/ViewTestSupport.hpp"

namespace quor::test {
namespace {

using TerminalPanelTest = ViewTest;

// A window showing the panel of one page's folder.
struct PanelWindow {
  PanelWindow(TerminalTabs& tabs, const std::filesystem::path& folder, ThemeRoot* theme = nullptr)
      : panel(tabs, folder) {
    // Without a theme the window gets no context attached. With one, it is attached before the
    // panel goes in and the window is shown.
    if (theme) WindowContext::attach(window, *theme);
    window.add_css_class("quor-window");
    window.set_default_size(900, 560);
    panel.set_margin(20);
    window.set_child(panel);
    window.present();
    // Presenting only asks for the window. It is mapped as the main loop runs, and clicks and
    // focus need it on screen.
    waitUntil([&] { return window.get_mapped(); });
  }
  // The panel is declared after the window and so destroyed before it. Taking it out first leaves
  // the window with no child that is about to go.
  ~PanelWindow() { window.unset_child(); }

  Gtk::Window window;
  TerminalPanel panel;
};

// Reads the labels on the tabs, not the sessions' titles, so a number added for a repeated title
// is included.
std::vector<std::string> tabTitles(TerminalPanel& panel) {
  std::vector<std::string> result;
  for (const auto& chip : panel.chips()) result.push_back(chip->titleLabel().get_text());
  return result;
}

// One flag for each tab, in order, so a comparison also catches two tabs looking selected, or
// none.
std::vector<bool> selection(TerminalPanel& panel) {
  std::vector<bool> result;
  for (const auto& chip : panel.chips()) result.push_back(chip->isSelected());
  return result;
}

TEST_F(TerminalPanelTest, WithNoTerminalTheInvitationOpensOneInThePagesFolderWithTheKeys) {
  TempDir root;
  const auto api = root.makeFolder("api");
  TerminalTabs tabs;
  PanelWindow shown(tabs, api);
  auto& panel = shown.panel;
  ASSERT_EQ(panel.host(), nullptr);
  // The invitation is taken out of the widget tree when a terminal is shown, so having a parent is
  // what tells that it is there.
  EXPECT_TRUE(panel.emptyState().get_parent());
  EXPECT_TRUE(findLabel(panel, "Run things by hand"));
  EXPECT_EQ(panel.invitationLabel().get_text(), "Open a real terminal in api.");
  EXPECT_TRUE(findLabel(panel.openTerminalButton(), "OPEN TERMINAL") || findLabel(panel.openTerminalButton(), "Open terminal"));
  EXPECT_EQ(panel.newTerminalButton().get_tooltip_text(), "New terminal in api");

  click(panel.openTerminalButton());
  ASSERT_EQ(tabs.sessions().size(), 1u);
  const auto session = tabs.sessions().front();
  EXPECT_EQ(session->directory(), api);
  EXPECT_EQ(tabs.selectedID(), session->id());
  EXPECT_EQ(selection(panel), std::vector<bool>{true});
  ASSERT_NE(panel.host(), nullptr);
  EXPECT_EQ(panel.host()->session(), session);
  EXPECT_FALSE(panel.emptyState().get_parent());
  // The focus must be on the terminal widget itself, so that typing reaches the shell without
  // another click.
  EXPECT_EQ(gtk_window_get_focus(shown.window.gobj()), GTK_WIDGET(session->view()));
  tabs.closeAll();
}

TEST_F(TerminalPanelTest, EveryPageListsEveryTerminalAndPlusAlwaysOpensAnotherInItsFolder) {
  TempDir root;
  TerminalTabs tabs;
  // Two windows share one TerminalTabs: the list and the selection are common to both, while the
  // folder for a new terminal belongs to each panel.
  PanelWindow web(tabs, root.makeFolder("web"));
  PanelWindow api(tabs, root.makeFolder("api"));
  click(web.panel.newTerminalButton());
  click(api.panel.newTerminalButton());
  click(api.panel.newTerminalButton());
  // Both api terminals keep the folder's name as their title; the second tab reads its number.
  EXPECT_EQ(tabs.sessions().back()->title(), "api");
  const std::vector<std::string> expected{"web", "api", "api (2)"};
  EXPECT_EQ(tabTitles(web.panel), expected);
  EXPECT_EQ(tabTitles(api.panel), expected);
  // The terminal opened last is the selected one, here the third, and the web page marks it too
  // although it was opened from the api page.
  EXPECT_EQ(selection(web.panel), (std::vector<bool>{false, false, true}));
  // One terminal view has one host: the panel drawn last shows it.
  EXPECT_EQ(tabs.sessions().back()->directory(), root / "api");
  tabs.closeAll();
}

TEST_F(TerminalPanelTest, ClosingTheSelectedTabShowsTheLastAndClosingTheLastBringsBackTheInvitation) {
  TempDir root;
  TerminalTabs tabs;
  PanelWindow shown(tabs, root.makeFolder("api"));
  auto& panel = shown.panel;
  // These are opened on the tabs directly, not through the panel, which must still show a tab for
  // each.
  const auto first = tabs.open(root.path());
  const auto second = tabs.open(root / "api");
  const auto third = tabs.open(root / "api");
  panel.chips()[1]->select();
  EXPECT_EQ(tabs.selectedID(), second->id());
  EXPECT_EQ(panel.host()->session(), second);

  // With the second gone, the first and third remain. The selection moves to the last, so the
  // third is shown, now at index 1.
  click(panel.chips()[1]->closeButton());
  EXPECT_EQ(tabs.sessions().size(), 2u);
  EXPECT_EQ(panel.host()->session(), third);
  EXPECT_EQ(selection(panel), (std::vector<bool>{false, true}));

  // A selection that names no listed tab shows the last one while no tab looks selected.
  tabs.setSelectedID(std::string("elsewhere"));
  EXPECT_EQ(panel.host()->session(), third);
  EXPECT_EQ(selection(panel), (std::vector<bool>{false, false}));

  // Closing from the end keeps the indexes right: once tab 1 has gone, the one left is still tab
  // 0.
  click(panel.chips()[1]->closeButton());
  click(panel.chips()[0]->closeButton());
  EXPECT_TRUE(panel.chips().empty());
  EXPECT_EQ(panel.host(), nullptr);
  EXPECT_TRUE(panel.emptyState().get_parent());
  // The chips closed from their own buttons go once the clicks are over.
  EXPECT_TRUE(waitForFrames(shown.window));
}

TEST_F(TerminalPanelTest, ATabFollowsItsShellsTitleOnOneLine) {
  TempDir root;
  TerminalTabs tabs;
  PanelWindow shown(tabs, root.makeFolder("api"));
  const auto session = tabs.open(root / "api");
  const std::string title(200, 'x');
  // This is the escape sequence by which a program sets the terminal's title: ESC ] 0 ; then the
  // title, ended by BEL.
  const std::string sequence = "\033]0;" + title + "\007";
  // Feeding the terminal stands in for output from the shell, so the title does not depend on how
  // a shell is set up.
  vte_terminal_feed(session->view(), sequence.data(), static_cast<gssize>(sequence.size()));
  auto& label = shown.panel.chips().front()->titleLabel();
  // The label holds all 200 characters. Ellipsizing shortens only what is drawn, so the text can
  // be compared whole.
  EXPECT_TRUE(waitUntil([&] { return label.get_text().raw() == title; }));
  EXPECT_TRUE(label.get_single_line_mode());
  EXPECT_EQ(label.get_ellipsize(), Pango::EllipsizeMode::END);
  tabs.closeAll();
}

TEST_F(TerminalPanelTest, TerminalsOfOneFolderHaveNamesOfTheirOwn) {
  TempDir root;
  TerminalTabs tabs;
  PanelWindow shown(tabs, root.makeFolder("api"));
  tabs.open(root / "api");
  tabs.open(root.makeFolder("web"));
  tabs.open(root / "api");
  std::vector<std::string> names;
  // The name is read from the terminal widget, where a screen reader finds it. The third session
  // is the second one in api, so it reads (2), and web between them does not count.
  for (const auto& session : tabs.sessions()) names.push_back(AccessibleName::given(*Glib::wrap(GTK_WIDGET(session->view()))));
  EXPECT_EQ(names, (std::vector<std::string>{"Terminal in api", "Terminal in web", "Terminal in api (2)"}));
  tabs.closeAll();
}

using TerminalReaderTest = ViewTest;

// Waits until the shell has printed `line` on a line of its own.
bool printed(TerminalSession& session, const std::string& line) {
  // Whole lines are compared. The typed command also appears in the terminal, but behind a prompt
  // and with its arithmetic unevaluated, so only the shell's own output can match.
  return waitUntil([&] {
    const auto lines = session.recentText(TerminalReader::rows).lines;
    return std::ranges::find(lines, line) != lines.end();
  });
}

std::string readerText(TerminalPanel& panel) { return panel.reader().text().get_buffer()->get_text(); }

// The insert mark is the caret. The iterator holds only until the buffer next changes, so it is
// fetched anew for each check.
Gtk::TextIter caret(TerminalPanel& panel) {
  auto buffer = panel.reader().text().get_buffer();
  return buffer->get_iter_at_mark(buffer->get_insert());
}

// The tab stays, showing the ended terminal's last screen: its name says the shell ended, as
// the terminal itself does under its last output.
TEST_F(TerminalPanelTest, ATerminalWhoseShellHasEndedSaysSo) {
  TempDir root;
  TerminalTabs tabs;
  PanelWindow shown(tabs, root.makeFolder("api"));
  const auto session = tabs.open(root / "api");
  // The shell may start some time after open() returns. Without this wait, the later one for a
  // session that is not alive could pass before the shell had ever run.
  ASSERT_TRUE(waitUntil([&] { return session->isAlive(); }));
  GtkWidget* view = GTK_WIDGET(session->view());
  EXPECT_EQ(AccessibleName::given(*Glib::wrap(view)), "Terminal in api");
  session->send("exit\n");
  ASSERT_TRUE(waitUntil([&] { return !session->isAlive(); }, 15000));
  EXPECT_EQ(AccessibleName::given(*Glib::wrap(view)), "Terminal in api, shell ended");
  // Only the accessible name tells of the end. The tab keeps its title and the host keeps the
  // session.
  EXPECT_EQ(tabTitles(shown.panel), std::vector<std::string>{"api"});
  EXPECT_EQ(shown.panel.host()->session(), session);
  tabs.closeAll();
}

TEST_F(TerminalReaderTest, CtrlShiftRShowsTheTerminalsTextToReadWhichKeepsUpAndEscapeGoesBack) {
  TempDir root;
  TerminalTabs tabs;
  PanelWindow shown(tabs, root.makeFolder("api"));
  auto& panel = shown.panel;
  tabs.open(root / "api");
  // The second terminal in the folder gets the number that the reader's name must repeat, and
  // opening it by the button puts the focus in it.
  click(panel.newTerminalButton());
  const auto session = tabs.sessions().back();
  GtkWidget* terminal = GTK_WIDGET(session->view());
  // A fixed prompt and an empty PROMPT_COMMAND keep a person's own shell settings out of the text.
  // The shell turns $((6*7)) into 42, so finding printed-by-42 proves that the command ran.
  session->send("PS1='$ '; PROMPT_COMMAND=; echo printed-by-$((6*7))\n");
  ASSERT_TRUE(printed(*session, "printed-by-42"));
  // A key press goes to the focused widget, so the shortcut is sent only once the terminal has the
  // focus.
  ASSERT_TRUE(waitUntil([&] { return gtk_window_get_focus(shown.window.gobj()) == terminal; }));

  ASSERT_TRUE(pressKey(shown.window, "ctrl+shift+r"));
  ASSERT_TRUE(waitUntil([&] { return panel.reader().text().has_focus(); }));
  EXPECT_FALSE(panel.host()->get_visible());
  EXPECT_NE(readerText(panel).find("printed-by-42"), std::string::npos);
  EXPECT_EQ(AccessibleName::given(panel.reader().text()), "Text of terminal in api (2)");
  // The caret starts on the last line, the prompt, from where a person reads back.
  EXPECT_EQ(caret(panel).get_line(), panel.reader().text().get_buffer()->get_line_count() - 1);

  // New output comes in while it is read; a place in what did not change stays.
  panel.reader().text().get_buffer()->place_cursor(panel.reader().text().get_buffer()->begin());
  const std::string firstLine = readerText(panel).substr(0, readerText(panel).find('\n'));
  session->send("echo later-$((6*7))\n");
  ASSERT_TRUE(waitUntil([&] { return readerText(panel).find("later-42") != std::string::npos; }));
  // Rewriting the whole buffer would carry the caret to its end, because text inserted at the
  // caret pushes it along. Offset 0 therefore shows that the unchanged beginning was left in
  // place.
  EXPECT_EQ(caret(panel).get_offset(), 0);
  EXPECT_EQ(readerText(panel).substr(0, firstLine.size()), firstLine);

  ASSERT_TRUE(pressKey(shown.window, "Escape"));
  ASSERT_TRUE(waitUntil([&] { return gtk_window_get_focus(shown.window.gobj()) == terminal; }));
  EXPECT_FALSE(panel.reader().get_visible());
  EXPECT_TRUE(panel.host()->get_visible());
  // Once closed, the reader holds no session.
  EXPECT_EQ(panel.reader().session(), nullptr);
  tabs.closeAll();
}

// The colour a terminal drew the middle of the cell at `column` of `row` in, read from its
// rendering (a widget's own coordinates start inside its padding, where the cells do).
HexColor cellColour(const Rendering& rendering, VteTerminal* view, int row, int column) {
  const auto width = static_cast<double>(vte_terminal_get_char_width(view));
  const auto height = static_cast<double>(vte_terminal_get_char_height(view));
  // Adding a half aims at the centre of the cell, away from the edges it shares with its
  // neighbours. Column 16, for example, is sampled at 16.5 character widths.
  return HexColor(rendering.at(*Glib::wrap(GTK_WIDGET(view)), int((column + 0.5) * width), int((row + 0.5) * height)));
}

// The terminal is drawn on the theme's surface in the theme's text colour, and each of its
// sixteen colours reads on that surface at 4.5:1 or more, in every theme, light and dark; a
// change of theme reaches the terminal on screen at once.
TEST_F(TerminalPanelTest, TheTerminalTakesTheThemesColoursAndEachOfItsColoursReads) {
  TempDir root;
  TerminalTabs tabs;
  ThemeRoot themeRoot;
  PanelWindow shown(tabs, root.makeFolder("api"), &themeRoot);
  const auto session = tabs.open(root / "api");
  // Sixteen cells of three columns, each with one colour as its background, then one in the
  // reverse of the text colours, which is the text colour.
  session->send("printf '\\033[2J\\033[H'; for c in 40 41 42 43 44 45 46 47 100 101 102 103 104 105 106 107; "
                "do printf '\\033[%sm   ' $c; done; printf '\\033[0m\\033[7m   \\033[0m\\npainted\\n'\n");
  // The screen is cleared and the cursor sent home first, so the colours start at row 0, column 0.
  // The word is printed after them on a line of its own, so once it is there the cells have been
  // written too.
  ASSERT_TRUE(printed(*session, "painted"));
  VteTerminal* view = session->view();
  // The cells are printed once, before the loop. Each of the ten rounds changes only the theme, so
  // the terminal has to redraw what it already holds in the new colours.
  for (const ThemeID theme : {ThemeID::ember, ThemeID::ocean, ThemeID::forest, ThemeID::violet, ThemeID::graphite})
    for (const bool dark : {false, true}) {
      SCOPED_TRACE(ThemeCatalog::displayNames().at(theme) + (dark ? " dark" : " light"));
      themeRoot.apply(theme, dark ? AppearanceMode::dark : AppearanceMode::light);
      ASSERT_TRUE(waitForFrames(shown.window));
      const Rendering rendering(shown.window);
      const Palette& palette = themeRoot.theme().palette;
      // The sixteen colours take columns 0 to 47 and the reversed cell 48 to 50, so column 60 is
      // bare background.
      const HexColor background = cellColour(rendering, view, 0, 60);
      EXPECT_EQ(background, palette.surface) << background.hexString();
      // 16 * 3 + 1 is 49, the middle of the reversed cell, which is filled with the text colour.
      const HexColor text = cellColour(rendering, view, 0, 16 * 3 + 1);
      EXPECT_EQ(text, palette.fg) << text.hexString();
      for (int colour = 0; colour < 16; ++colour) {
        // Each colour is three columns wide and its middle one is sampled: column 1 for colour 0,
        // column 46 for colour 15.
        const HexColor drawn = cellColour(rendering, view, 0, colour * 3 + 1);
        EXPECT_GE(HexColor::contrast(drawn, background), 4.5) << "colour " << colour << ": " << drawn.hexString();
      }
    }
  tabs.closeAll();
}

TEST_F(TerminalPanelTest, LooksRightInLightAndDark) {
  const auto folder = shotsFolder();
  if (folder.empty()) GTEST_SKIP() << "set QUOR_SHOTS_DIR to write screenshots";
  TempDir root;
  TerminalTabs tabs;
  ThemeRoot themeRoot;
  for (const bool dark : {false, true}) {
    themeRoot.apply(ThemeID::ember, dark ? AppearanceMode::dark : AppearanceMode::light);
    const std::string scheme = dark ? "dark" : "light";
    {
      // The inner block ends this window before the next one is made over the same tabs. No
      // session is open yet, so the picture shows the invitation.
      PanelWindow shown(tabs, root.makeFolder("api"), &themeRoot);
      ASSERT_TRUE(waitForFrames(shown.window));
      EXPECT_TRUE(screenshot(shown.window, folder / ("terminal-empty-" + scheme + ".png")));
    }
    PanelWindow shown(tabs, root / "api", &themeRoot);
    tabs.open(root.path());
    const auto session = tabs.open(root / "api");
    tabs.open(root / "api");
    // The middle one of three is selected, so the picture has a selected tab with an unselected
    // one on either side.
    tabs.setSelectedID(session->id());
    // Text fed straight to the terminal does not pass through a tty, which would turn a newline
    // into CR LF. The \r is therefore written out, or the next line would start below the end of
    // the last.
    const std::string line = "\033[1;32mme@box\033[0m:~/api$ ls\r\nREADME.md  package.json  src\r\n";
    vte_terminal_feed(session->view(), line.data(), static_cast<gssize>(line.size()));
    ASSERT_TRUE(waitForFrames(shown.window, 5));
    EXPECT_TRUE(screenshot(shown.window, folder / ("terminal-tabs-" + scheme + ".png")));
    vte_terminal_select_all(session->view());
    shown.panel.menu()->open(120, 40);
    ASSERT_TRUE(waitUntil([&] { return shown.panel.menu()->popover().get_mapped(); }));
    ASSERT_TRUE(waitForFrames(shown.window, 5));
    // A popover has a surface of its own, so it is pictured itself and not as part of the window.
    EXPECT_TRUE(screenshot(shown.panel.menu()->popover(), folder / ("terminal-menu-" + scheme + ".png")));
    // The menu is closed first, so that the shortcut meets the terminal and not an open menu.
    shown.panel.menu()->popover().popdown();
    ASSERT_TRUE(pressKey(shown.window, "ctrl+shift+r"));
    ASSERT_TRUE(waitUntil([&] { return shown.panel.reader().get_mapped(); }));
    ASSERT_TRUE(waitForFrames(shown.window, 5));
    EXPECT_TRUE(screenshot(shown.window, folder / ("terminal-reader-" + scheme + ".png")));
    // The dark round needs an empty list again for its picture of the invitation.
    tabs.closeAll();
  }
}

}  // namespace
}  // namespace quor::test
