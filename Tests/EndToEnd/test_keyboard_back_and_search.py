"""A person who uses only the keyboard and a screen reader keeps their place and has keys to go
back and to search. Back from a project (its "Back to projects", its "Projects" crumb, Alt+Left)
puts the focus on the card it was opened from, the grid scrolled to it, however far down;
Alt+Left goes back from Settings too. Ctrl+F puts the focus in the search from anywhere, and
Return there opens the one project a search leaves; the list keeps no empty row of the scan
once it has ended. A card says what it shows besides its name
(its stack, where it runs, its changes), and so does a project page's title; the breadcrumbs'
"More folders" menu names each of its folders. Real key presses only, on 24 to 40 projects."""

import unittest

from brantic_e2e import Keyboard, Session, eventually, git, heard

VITE = '{"scripts": {"dev": "vite"}, "devDependencies": {"vite": "5"}}'


def projects(session, count):
    names = [f"p{index:02d}" for index in range(count)]
    for name in names:
        session.write(f"{name}/package.json", VITE)
    return names


class KeyboardBackAndSearch(unittest.TestCase):
    def start(self, session, count):
        self.program = program = session.launch()
        program.wait_text(f"{count} projects", timeout=60)
        program.focus_main_window()
        self.keys = Keyboard(program)
        return program, self.keys

    def test_back_from_a_project_returns_to_its_card_and_alt_left_goes_back(self):
        with Session() as session:
            names = projects(session, 40)
            program, keys = self.start(session, 40)
            keys.tab_to(names[0], role="button", presses=80)
            keys.press("End")
            keys.wait(lambda node: node.name == names[-1], "End goes to the last card")
            card = names[38]
            keys.tab_to(card, key="shift+Tab", role="button", presses=8)
            # The crumb, the back button and Alt+Left each come back to the card.
            for way_back in (["shift+Tab"], ["shift+Tab", "shift+Tab"], []):
                keys.press("Return")
                self.page_heard(card)
                if way_back:
                    node = keys.press(*way_back)
                    self.assertEqual(node.name, "Projects" if len(way_back) == 1 else "Back to projects")
                    keys.press("Return")
                else:
                    keys.press("alt+Left")
                self.back_on_its_card(card)

            # Alt+Left goes back from Settings, to the projects' title.
            keys.press("Home")
            keys.go_to("Profile and settings")
            self.page_heard("Settings", on_heading=False)
            keys.tab_to("Name", presses=30)
            keys.press("alt+Left")
            self.page_heard("Projects")
            self.assertEqual(session.complaints(), [])

    def back_on_its_card(self, card):
        node = self.keys.wait(lambda node: node.name == card and node.role == "push button",
                              f"back on the projects, the focus is on the card of {card}")
        x, y, width, height = node.extents()
        self.assertTrue(0 <= y and y + height <= self.program.window_geometry()[3], "the grid is not scrolled to the card")
        self.assertTrue(eventually(lambda: self.window_names() == ["Projects \u2013 Brantic"], 10), self.window_names())

    def test_ctrl_f_reaches_the_search_and_return_opens_the_only_match(self):
        with Session() as session:
            names = projects(session, 24)
            program, keys = self.start(session, 24)
            # The scan has ended: nothing is left of what stood for it while it ran.
            self.assertTrue(eventually(lambda: not program.find_all("list item", "Looking for projects"), 10),
                            "an empty row of the scan stays in the list")
            keys.tab_to(names[5], role="button", presses=80)
            node = keys.press("ctrl+f")
            self.assertEqual((node.role, node.name), ("text", "Search projects"))
            keys.type("p17")
            program.wait_heard("1 project matches")
            keys.press("Return")
            self.page_heard("p17")
            # From a project's page too, to the projects' search.
            node = keys.press("ctrl+f")
            self.assertEqual((node.role, node.name), ("text", "Search projects"))
            self.assertTrue(eventually(lambda: self.window_names() == ["Projects \u2013 Brantic"], 10))
            self.assertEqual(session.complaints(), [])

    def test_a_card_and_a_project_page_say_what_they_show(self):
        with Session() as session:
            projects(session, 23)
            ledger, port = session.web_service("ledger")
            git(ledger, "init", "-q", "-b", "main", env=session.env)
            for index in range(39):
                session.write(f"ledger/notes{index:02d}.md", "note\n")
            program, keys = self.start(session, 24)
            program.click("button", "Run ledger")
            program.find("button", "Stop ledger", timeout=30)
            # The card in the grid, past the one of the running shelf.
            keys.tab_to("ledger", role="button", presses=80)
            keys.press("Tab")
            card = keys.tab_to("ledger", role="button", presses=10, passing=["p00"])
            for said in ("Backend \u00b7 Procfile", f"Running on localhost:{port}", "Git: 41 changes"):
                self.assertTrue(eventually(lambda said=said: said in heard(keys.now()), 15),
                                f"the card does not say {said!r}: {heard(card)!r}")
            keys.press("Return")
            title = self.page_heard("ledger")
            for said in ("Backend \u00b7 Procfile", f"Running on localhost:{port}"):
                self.assertIn(said, heard(title))

    def test_every_folder_of_the_breadcrumbs_menu_is_named(self):
        with Session() as session:
            # Projects > agency > a > b > shop: "agency" and "a" go into the menu.
            for folder in ("agency/x", "agency/a/y", "agency/a/b/shop", "agency/a/b/site"):
                session.write(f"{folder}/package.json", VITE)
            projects(session, 20)
            program, keys = self.start(session, 24)
            for name in ("agency", "a", "b", "shop"):
                program.click("button", name)
            self.page_heard("shop", on_heading=False)
            keys.tab_to("More folders", key="shift+Tab", presses=20)
            keys.press("Return")
            self.assertEqual(keys.now().name, "agency")
            self.assertEqual(keys.press("Tab").name, "a")
            self.assertEqual(program.unnamed_controls(), [])
            # Up there, the focus is on the card of the way down it came from.
            keys.press("Return")
            self.page_heard("a", on_heading=False)
            keys.wait(lambda node: node.name == "b" and node.role == "push button", "the focus is on the card of b")
            self.assertEqual(session.complaints(), [])

    def page_heard(self, title, on_heading=True):
        """The page `title` shows, the window called after it; the focus on its title unless the
        page was opened from elsewhere than the page before. Returns the focused title."""
        node = None
        if on_heading:
            node = self.keys.wait(lambda node: node.role == "heading" and node.name == title,
                                  f"the focus is on the title of {title!r}")
        self.assertTrue(eventually(lambda: self.window_names() == [f"{title} \u2013 Brantic"], 10),
                        f"the window is called {self.window_names()}")
        return node

    def window_names(self):
        return [window.name for window in self.program.windows() if window.role == "frame"]


if __name__ == "__main__":
    unittest.main()
