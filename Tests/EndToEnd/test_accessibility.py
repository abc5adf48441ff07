"""A person who uses a screen reader meets every main page and popover (the sheets and the
walkthrough: test_accessibility_sheets.py): each control has a name, its first action is a
click, nothing is read out letter by letter in capitals or by a type's name or a colour code,
and no image that tells something goes unnamed. The main paths work from the keyboard too."""

import unittest

import brantic_e2e
from brantic_e2e import Session, Walk, eventually, git

# What the quit question explains on this desktop, which has no tray.
IN_THE_BACKGROUND = ("Quit and stop everything, or keep it all running in the background. Opening Brantic "
                     "again brings its window back.")

# An agent whose run reads a file and then works until it is stopped.
WORKING_CLAUDE = r'''#!/usr/bin/env python3
import json, sys, time
if sys.argv[1:] == ["--version"]:
    print("2.1.0 (Claude Code)"); sys.exit(0)
print(json.dumps({"type": "assistant", "session_id": "s-1", "message": {"content": [
    {"type": "tool_use", "id": "t-1", "name": "Read", "input": {"file_path": "README.md"}}]}}), flush=True)
time.sleep(600)
'''


class Accessibility(unittest.TestCase):
    def test_every_main_page_and_popover_reads_well(self):
        with Session() as session:
            alpha, _ = session.web_service("alpha-web")
            beta = session.plain_project("beta-api")
            session.write("tools/cli/Procfile", "web: sleep 600\n")
            session.write("tools/lib/Procfile", "web: sleep 600\n")
            shop = session.plain_project("shop")
            git(shop, "init", "-q", "-b", "main", env=session.env)
            session.write("shop/notes.md", "Remember the milk\n")
            session.tool("claude", WORKING_CLAUDE)
            program = session.launch()
            walk = Walk(program)
            pinned = lambda: session.support_json("settings.json").get("pinnedProjectIDs", [])
            program.find("button", "alpha-web")
            walk.check("home")

            # A card's further actions follow its click, and the menu a secondary click opens
            # on it runs the same: pinning fills the pinned shelf, running the running shelf.
            program.pointer_click(program.find("button", "alpha-web"), button=3)
            program.find("menu item", "Pin")
            walk.check("card menu")
            program.click("menu item", "Pin")
            program.act(program.find("button", "beta-api"), "toggle-pin")
            self.assertTrue(eventually(lambda: set(pinned()) == {alpha, beta}, 10), pinned())
            program.wait_text("Pinned")
            program.click("button", "Run alpha-web")
            program.find("button", "Stop alpha-web", timeout=30)
            walk.check("home with shelves")
            # Quitting while a service runs asks first, with the focus on the answer Return
            # gives; Escape cancels and the focus goes back where it was.
            program.focus_main_window()
            program.focus(program.find("button", "Filter projects"))
            focused = lambda: (program.focused().name if program.focused() else None)
            program.keys("ctrl+q")
            program.wait_text(IN_THE_BACKGROUND)
            walk.check("quit question")
            self.assertTrue(eventually(lambda: focused() == "Stop and Quit", 10), focused())
            program.keys("Escape")
            program.wait_gone("label", IN_THE_BACKGROUND)
            self.assertTrue(eventually(lambda: focused() == "Filter projects", 10), focused())
            for row in ("Pinned", "Running", "Full-stack", "Flutter", "All Projects"):
                program.go(row)
                program.wait_text(row)
                walk.check(row)

            program.click("button", "Folders")
            program.find("button", "tools")
            walk.check("folders view")
            # The view shown is the chosen one of two, as a screen reader reads a choice.
            self.assertTrue(eventually(program.find("radio button", "Folders").is_checked, 5))
            self.assertFalse(program.find("radio button", "Cards").is_checked())
            program.click("button", "Cards")
            program.click("button", "Filter projects")
            running_only = program.find("check box", "Running only")
            # With no filter on, "Clear all" is not drawn, and a screen reader does not find it.
            self.assertEqual(program.find_all("button", "Clear all"), [])
            walk.check("filter panel")
            # A type chip turns on and off, and says so.
            chip = program.click("check box", "Frontend")
            self.assertTrue(eventually(chip.is_checked, 5), "the chip does not say it is on")
            program.find("button", "Clear all")
            program.click("check box", "Frontend")
            self.assertTrue(eventually(lambda: not chip.is_checked(), 5), "the chip does not say it is off")
            self.assertTrue(eventually(lambda: not program.find_all("button", "Clear all"), 5),
                            "Clear all is still there for a screen reader once it has faded")
            # Where the panel says its boxes are is where it draws them: the pointer finds them.
            program.pointer_click(running_only)
            self.assertTrue(eventually(running_only.is_checked, 5), "the pointer missed the box it was told of")
            program.click("check box", "Running only")
            self.assertTrue(eventually(lambda: not running_only.is_checked(), 5))
            walk.close_popover()
            program.click("button", "Add a project")
            program.find("button", "New folder…")
            walk.check("add menu")
            walk.close_popover()

            program.wait_text("Collection · 2 projects")
            eventually(lambda: len(program.find_all("button", "tools")) == 1)
            program.click("button", "tools")
            program.find("button", "cli")
            walk.check("collection page")
            program.click("button", "Back to projects")

            program.click("button", "alpha-web")
            program.click("button", "Terminal", last=True)
            program.click("button", "Open terminal")
            program.find(None, "Terminal in alpha-web")
            for tab in ("Overview", "Tasks", "Terminal", "Logs", "Git", "Files"):
                # The page's tab, not the sidebar's row of the same name.
                program.click("button", tab, last=True)
                if tab == "Logs":
                    program.find("text", "Logs of alpha-web")
                walk.check(f"project page, {tab} tab")

            program.go("All Projects")
            program.click("button", "shop")
            program.click("button", "Git", last=True)
            program.wait_text("2 changed files")
            walk.check("Git tab")
            program.click("button", "Branch main")
            program.find("menu item", "New branch…")
            walk.check("branch menu")
            walk.close_popover()

            for page in ("Tasks", "AI Assistant"):
                program.go(page)
                walk.check(page)
            # The AI page's project menu, and a run's card.
            program.wait_text("Installed · 2.1.0 (Claude Code)", timeout=30)
            program.click("button", "Project: alpha-web")
            program.find("button", "beta-api")
            walk.check("AI project menu")
            program.click("button", "shop")
            program.focus(program.find("text", "Task"))
            program.type("Read the project")
            program.click("button", "Start")
            program.wait_text("Read · README.md", timeout=30)
            walk.check("AI run")

            # The settings' sections: the one shown is selected, as the sidebar's page is.
            program.click("button", "Profile and settings")
            program.wait_text("Profile")
            for section in ("Profile", "Appearance", "Projects"):
                row = program.click("button", section)
                self.assertTrue(eventually(lambda: row.states().contains(brantic_e2e.pyatspi.STATE_SELECTED), 5),
                                f"the section {section} does not say it is the one shown")
                walk.check(f"settings, {section}")
            self.assertEqual(walk.faults, {}, walk.report())

    def test_a_card_opens_from_the_keyboard_and_escape_closes_a_dialog(self):
        with Session() as session:
            session.plain_project("alpha-web")
            program = session.launch()
            # Tab through the window until the card has the focus: the Menu key and Shift+F10
            # open its menu, Enter opens it.
            program.focus(program.find("button", "alpha-web"))
            for menu_key in ("Menu", "shift+F10"):
                program.keys(menu_key)
                program.find("menu item", "Pin")
                program.keys("Escape")
                program.wait_gone("menu item", "Pin")
            program.keys("Return")
            program.find("button", "Logs")

            # The add menu's "New folder…" opens a dialog; Escape closes it.
            program.click("button", "Back to projects")
            program.click("button", "Add a project")
            program.click("button", "New folder…")
            program.wait_text("Create a folder or clone a repository.")
            program.keys("Escape")
            self.assertTrue(eventually(lambda: "Create a folder or clone a repository." not in program.texts(), 10),
                            "Escape left the dialog open")


if __name__ == "__main__":
    unittest.main()
