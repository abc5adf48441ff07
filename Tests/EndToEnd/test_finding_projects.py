"""A person looks for a project: a search or a filter that finds nothing says so and has a way
out on every page, what a search finds comes first on the page, a folder of projects opened
from the folders view is that collection's page, and a folder that is no project says why."""

import json
import unittest

from brantic_e2e import Session, eventually


def search(program, text):
    field = program.find("text", "Search projects")
    program.pointer_click(field)
    program.keys("ctrl+a")
    program.type(text)
    return field


class FindingProjects(unittest.TestCase):
    def test_each_page_left_without_matches_clears_what_emptied_it(self):
        with Session() as session:
            shop, port = session.web_service("shop")
            session.plain_project("blog")
            program = session.launch()
            program.find("button", "blog")

            # A filter of the panel alone finds nothing: both are Procfile services, no frontend.
            program.click("button", "Filter projects")
            program.click("check box", "Frontend")
            program.keys("Escape")
            program.wait_text("No matches")
            program.click("button", "Clear filters")
            program.find("button", "blog")

            program.click("button", "shop")
            program.click("button", "Run")
            program.wait_text(f"localhost:{port}", timeout=30)

            # A search typed on All Projects stays when the Running page is chosen, and both
            # pages say so: by the list's title, and by the search's name where nothing matches.
            program.go("All Projects")
            search(program, "nothing-is-called-this")
            program.wait_text("All Projects \u00b7 matching \u201cnothing-is-called-this\u201d")
            program.wait_text("No projects match \u201cnothing-is-called-this\u201d")
            program.go("Running")
            program.wait_text("1 service running")
            program.wait_text("Running \u00b7 matching \u201cnothing-is-called-this\u201d")
            program.wait_text("No projects match \u201cnothing-is-called-this\u201d")
            # What the search hides there is what the sidebar counts.
            program.wait_text("The search hides 1 project on this page.")
            self.assertEqual(program.sidebar_row("Running").name, "Running, 1")
            self.assertNotIn("No matches", program.texts())
            self.assertEqual(program.find_all("button", "Clear filters"), [])
            program.screenshot("running-no-matches")

            # Its way out clears the search alone: the Running page stays, with what runs. The
            # search field's own clear button has that name too; the page's is under its message.
            way_out = max(program.find_all("button", "Clear search"), key=lambda node: node.extents()[1])
            message = program.find("label", "The search hides 1 project on this page.")
            self.assertGreater(way_out.extents()[1], message.extents()[1])
            self.assertTrue(way_out.do_action(), f"{way_out} refused its click")
            program.find("button", "shop")
            self.assertTrue(eventually(lambda: "The search hides 1 project on this page." not in program.texts(), 10),
                            program.texts())
            self.assertEqual(program.find("text", "Search projects").text(), "")
            self.assertIn("1 service running", program.texts())
            self.assertEqual(program.find_all("button", "blog"), [], "blog does not run")

    def test_what_a_search_finds_comes_before_the_shelves(self):
        with Session() as session:
            apps = [session.plain_project(f"app-{index:02}") for index in range(6)]
            session.plain_project("zebra-docs")
            session.settings.update(pinnedProjectIDs=apps[:4])
            program = session.launch()
            program.wait_text("Start something new")  # a call to action
            # A pinned project has a card on the pinned shelf and one in the list.
            self.assertTrue(eventually(lambda: len(program.find_all("button", "app-00")) == 2, 10))

            search(program, "zebra")
            card = program.find("button", "zebra-docs")
            # The calls to action and the shelves give way to the results.
            self.assertTrue(eventually(lambda: not program.find_all("button", "app-00"), 10),
                            "a shelf still shows above the results")
            self.assertNotIn("Start something new", program.texts())
            _, _, _, window_height = program.window_geometry()
            x, y, width, height = card.extents()
            self.assertLess(y + height, window_height, "the result is below the fold")
            program.screenshot("search-results-first")

            # Cleared, the page is the home page again, shelves and all.
            search(program, "")
            program.keys("BackSpace")
            program.wait_text("Start something new")
            self.assertTrue(eventually(lambda: len(program.find_all("button", "app-00")) == 2, 10))

    def test_a_folder_of_projects_opens_as_its_collection_from_the_folders_view(self):
        with Session(settings={"viewMode": "folders"}) as session:
            for name in ("admin", "shop", "site"):
                session.plain_project(f"storefront/{name}")
            session.plain_project("blog")
            program = session.launch()
            program.find("button", "blog")

            program.click("button", "storefront")
            program.wait_text("3 projects live in this folder.")
            self.assertNotIn("No runnable app detected here yet", program.texts())
            program.find("button", "admin")
            program.screenshot("collection-from-outline")

    def test_a_folder_whose_package_runs_nothing_says_what_it_lacks(self):
        with Session(settings={"viewMode": "folders"}) as session:
            session.write("express-typescript/package.json", json.dumps({"scripts": {
                "start:dev": "tsx watch src/index.ts", "start:prod": "node dist/index.js"}}))
            session.write("express-typescript/src/index.ts", "")
            session.plain_project("blog")
            program = session.launch()
            program.find("button", "blog")

            program.click("button", "express-typescript")
            program.wait_text("No runnable app detected here yet")
            program.wait_text("Its package.json has no dev, start or serve script. Add one and it will appear as a "
                              "project. Meanwhile you can use the terminal and git.")
            self.assertFalse([text for text in program.texts() if "Add a package.json" in text])
            program.screenshot("folder-without-a-script")


if __name__ == "__main__":
    unittest.main()
