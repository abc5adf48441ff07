"""Searching, rescanning and switching views while the grid is far down or the outline is open
keep the program running and show what is there."""

import shutil
import unittest

from brantic_e2e import Session

PROJECTS = 600


def names(count):
    return [f"proj-{index:04d}" for index in range(count)]


class BigGridAndRefresh(unittest.TestCase):
    def scroll_to_the_end(self, program, last):
        for _ in range(40):
            if program.find_all("button", last):
                return
            program.wheel(100)
        program.find("button", last, timeout=10)

    def test_search_and_rescan_while_scrolled_to_the_bottom(self):
        with Session() as session:
            for name in names(PROJECTS):
                session.write(f"{name}/Procfile", "web: sleep 600\n")
            program = session.launch()
            program.wait_text(f"{PROJECTS} projects", timeout=30)
            self.scroll_to_the_end(program, names(PROJECTS)[-1])

            program.focus(program.find(None, "Search projects"))
            program.type("proj-00")
            # The grid stays at the end, now of the 100 that match.
            program.find("button", "proj-0099", timeout=20)
            self.assertEqual(program.find_all("button", names(PROJECTS)[-1]), [])
            self.assertTrue(program.alive(), "searching far down the grid ended the program\n" + session.log_tail())

            program.keys("ctrl+a", "BackSpace")
            program.wait_text(f"{PROJECTS} projects", timeout=20)
            self.scroll_to_the_end(program, names(PROJECTS)[-1])
            for name in names(PROJECTS)[20:]:
                shutil.rmtree(session.projects / name)
            program.click("button", "Scan for projects again")
            program.wait_text("20 projects", timeout=30)
            program.find("button", "proj-0019")
            self.assertTrue(program.alive(), "rescanning far down the grid ended the program\n" + session.log_tail())

    def test_refresh_after_the_folders_view(self):
        with Session() as session:
            session.write("tools/cli/Procfile", "web: sleep 600\n")
            session.write("tools/lib/Procfile", "web: sleep 600\n")
            session.plain_project("alpha-web")
            program = session.launch()
            program.find("button", "alpha-web")
            program.click("button", "Folders")
            program.click("button", "Show the folders in tools")
            program.find("button", "cli")
            program.click("button", "Cards")
            program.wait_text("Collection · 2 projects")
            session.plain_project("tools/new-tool")
            program.click("button", "Scan for projects again")
            program.wait_text("Collection · 3 projects", timeout=20)
            # Back in the outline, the folder lists what is there now.
            program.click("button", "Folders")
            program.click("button", "Show the folders in tools")
            program.find("button", "new-tool")
            self.assertTrue(program.alive(), "refresh after the folders view ended the program\n" + session.log_tail())


if __name__ == "__main__":
    unittest.main()
