"""A user adds projects from the add menu: a new folder with its own repository, then a clone
of a repository that lives on this machine. Each time the sheet closes on the new project."""

import subprocess
import unittest

from brantic_e2e import Events, Keyboard, Session, eventually, heard


class AddProject(unittest.TestCase):
    def test_a_new_folder_then_a_clone(self):
        with Session() as session:
            session.plain_project("alpha-web")
            origin = self.bare_repository(session)
            program = session.launch()
            program.find("button", "alpha-web")

            program.click("button", "Add a project")
            program.click("button", "New folder…")
            program.wait_text("Create a folder or clone a repository.")
            program.focus_main_window()
            program.focus(program.find("text", "Project name"))
            program.type("alpha-web")
            program.wait_text("A folder with that name already exists here.")
            # What is wrong with what was typed is read on the field it is typed in.
            program.wait_heard("A folder with that name already exists here.")
            program.keys("ctrl+a")
            program.type("..")
            program.wait_heard("Names can't contain")
            program.keys("ctrl+a")
            program.type("fresh-app")
            program.screenshot("add-project-new-folder")
            program.click("button", "Create")
            self.assertTrue(eventually(lambda: (session.projects / "fresh-app/.git").is_dir(), 15))
            self.assertTrue(eventually(
                lambda: "Create a folder or clone a repository." not in program.texts(), 15))
            # The new folder holds no runnable project yet, so its folder page opens.
            program.wait_text("No runnable app detected here yet")

            program.go("All Projects")
            program.click("button", "Add a project")
            program.click("button", "Clone repository…")
            program.wait_text("Create a folder or clone a repository.")
            program.focus_main_window()
            program.focus(program.find("text", "Repository URL (https, ssh or git@host:owner/repo)"))
            program.type("nonsense")
            program.wait_heard("That doesn't look like a repository URL.")
            program.keys("ctrl+a")
            program.type(str(origin))
            program.screenshot("add-project-clone")
            program.click("button", "Clone")
            self.assertTrue(eventually(lambda: (session.projects / "beta-api/Procfile").is_file(), 20))
            program.wait_text("beta-api")
            self.assertTrue(eventually(
                lambda: "Create a folder or clone a repository." not in program.texts(), 15))

    def test_a_failed_clone_gives_way_to_what_the_new_address_says(self):
        with Session() as session:
            session.plain_project("alpha-web")
            program = session.launch()
            program.find("button", "alpha-web")
            program.click("button", "Add a project")
            program.click("button", "Clone repository…")
            program.wait_text("Create a folder or clone a repository.")
            # "Choose…" says which folder the project goes into.
            self.assertIn(f"The project goes into {session.projects}.", heard(program.find("button", "Choose…")))
            program.focus_main_window()
            keys = Keyboard(program)
            keys.wait(lambda node: node.name == "Repository URL (https, ssh or git@host:owner/repo)",
                      "the clone opens on its address")
            keys.type(str(session.root / "nope.git"))
            keys.press("Return")
            program.wait_text("does not exist")
            # git's line that says what failed, not the advice it prints after it.
            self.assertIn(f"Repository '{session.root / 'nope.git'}' does not exist.", program.texts())
            self.assertFalse(any("Could not read" in text for text in program.texts()), program.texts())
            # Another address, whose folder is there already: the message and the field say so,
            # once: the field is not heard changing its mind at each key of the address.
            address = keys.tab_to("Repository URL (https, ssh or git@host:owner/repo)", key="shift+Tab")
            keys.press("ctrl+a")
            described = Events(program, "object:property-change:accessible-description")
            program.type("https://example.com/alpha-web.git")
            program.wait_text("A folder with that name already exists here.")
            self.assertFalse(any("does not exist" in text for text in program.texts()), program.texts())
            program.wait_heard("A folder with that name already exists here.")
            self.assertNotIn("does not exist", heard(keys.now()))
            said = [text for text in described.told(lambda node: node.name == address.name) if text]
            self.assertEqual(said, ["A folder with that name already exists here."])

    @staticmethod
    def bare_repository(session):
        """A bare repository outside the projects folder holding one runnable project."""
        work = session.root / "beta-work"
        work.mkdir()
        (work / "Procfile").write_text("web: sleep 600\n")
        git = ["git", "-c", "user.name=Test", "-c", "user.email=test@example.com"]
        for command in (["init", "-q", "-b", "main"], ["add", "."], ["commit", "-q", "-m", "start"]):
            subprocess.run(git + command, cwd=work, env=session.env, check=True)
        origin = session.root / "beta-api.git"
        subprocess.run(["git", "clone", "-q", "--bare", str(work), str(origin)], env=session.env, check=True)
        return origin


if __name__ == "__main__":
    unittest.main()
