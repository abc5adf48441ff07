"""A person runs projects whose dependencies are not installed yet: the setup sheet comes back
after a setup that failed (which takes along the environment it made), until the setup or the
person's own install in the terminal succeeds; the run then uses what was installed, and a
workspace's shared install is one step, said where it runs when that is outside the project; a
package left in the home folder takes no project's install. `python3`, `bun` and `npm` are
stand-ins on the login shell's search path."""

import pathlib
import unittest

from brantic_e2e import Session, eventually

# `python3 -m venv DIR` makes an environment whose python is VENV_PYTHON; a Flask run outside
# an environment finds no Flask, as on a system without it.
FAKE_PYTHON3 = r'''#!/bin/sh
case "$1 $2" in
"-m venv") mkdir -p "$3/bin" && cp "$(dirname "$0")/venv-python" "$3/bin/python" && exit 0 ;;
"-m flask") echo "ran outside the environment" >> ran.log; echo "No module named flask" >&2; exit 1 ;;
esac
exit 2
'''

# pip fails until the project holds a file named pip-works (the person fixed what broke it).
VENV_PYTHON = r'''#!/bin/sh
case "$1 $2" in
"-m pip") if [ -e pip-works ]; then echo "Successfully installed flask"; exit 0; fi
          echo "ERROR: Could not find a version that satisfies the requirement flask" >&2; exit 1 ;;
"-m flask") echo "ran in the environment" >> ran.log; echo " * Running on http://127.0.0.1:5000"; exec sleep 300 ;;
esac
exit 2
'''

FAKE_BUN = r'''#!/bin/sh
case "$1" in
install) echo "install in $(pwd -P)" >> "$FAKE_BUN_LOG"; mkdir -p node_modules; echo "done" ;;
run) exec sleep 300 ;;
esac
'''

# The registry cannot be reached: an install leaves a half-made node_modules and fails, unless a
# mirror is named. `npm run dev` serves.
FAKE_NPM = r'''#!/bin/sh
case "$1" in
install) case "$2" in
         --registry=*) mkdir -p node_modules/vite && echo "added 1 package" && exit 0 ;;
         esac
         mkdir -p node_modules/.staging; echo "npm ERR! registry.npmjs.org is unreachable" >&2; exit 1 ;;
run) touch served; exec sleep 300 ;;
esac
exit 2
'''

# The install goes on once the project holds a file named go-on, so the window can be read while
# it runs; `npm run dev` announces its address.
FAKE_WAITING_NPM = r'''#!/bin/sh
case "$1" in
install) echo "fetching packages"; while [ ! -e go-on ]; do sleep 0.1; done; mkdir -p node_modules/vite; exit 0 ;;
run) echo "  Local:   http://localhost:45917/"; exec sleep 300 ;;
esac
exit 2
'''


def stand_ins(session):
    tools = session.root / "tools"
    tools.mkdir()
    for name, text in (("python3", FAKE_PYTHON3), ("venv-python", VENV_PYTHON), ("bun", FAKE_BUN)):
        (tools / name).write_text(text)
        (tools / name).chmod(0o755)
    # First on the search path of every login shell (a login profile may reset PATH).
    (session.home / ".profile").write_text(f'PATH="{tools}:$PATH"; export PATH\n')
    session.env["FAKE_BUN_LOG"] = str(session.root / "bun.log")


def set_up_shop(session, npm):
    """Starts the program over a Vite project "shop" whose npm is the stand-in `npm`, and runs
    it through its setup; returns the program and the project's folder."""
    session.tool("npm", npm)
    session.write("shop/package.json", '{"scripts": {"dev": "vite"}, "dependencies": {"vite": "5"}}')
    program = session.launch()
    program.click("button", "shop")
    program.click("button", "Run")
    program.click("button", "Set up and run")
    return program, session.projects / "shop"


class SetupSheet(unittest.TestCase):
    def test_a_failed_setup_is_offered_again_and_the_run_uses_its_environment(self):
        with Session() as session:
            stand_ins(session)
            session.write("api/requirements.txt", "flask\n")
            session.write("api/app.py", "")
            api = session.projects / "api"
            program = session.launch()
            program.click("button", "api")

            program.click("button", "Run")
            program.click("button", "Set up and run")
            program.wait_text("Could not find a version", timeout=30)
            program.screenshot("setup-failed")
            program.click("button", "Close")
            self.assertFalse((api / ".venv").exists(), "the failed setup left the environment it made")

            # The next Run offers the setup again instead of running without Flask.
            program.click("button", "Run")
            program.find("button", "Set up and run", timeout=20)
            self.assertFalse((api / "ran.log").exists(), "ran without its dependencies")
            (api / "pip-works").write_text("")
            program.click("button", "Set up and run")
            program.find("button", "Stop", timeout=30)
            self.assertTrue(eventually(lambda: (api / "ran.log").exists(), 20), "the service never ran")
            self.assertEqual((api / "ran.log").read_text(), "ran in the environment\n")

            program.click("button", "Stop")
            self.assertTrue(eventually(lambda: not session.processes_in(api), 15))

    def test_packages_installed_in_the_terminal_after_a_failed_setup_let_the_project_run(self):
        with Session() as session:
            program, shop = set_up_shop(session, FAKE_NPM)
            program.wait_text("registry.npmjs.org is unreachable", timeout=30)
            program.click("button", "Close")

            # The person installs the packages from a mirror in Brantic's own terminal.
            program.click("button", "Terminal")
            program.click("button", "Open terminal")
            terminal = program.find(None, "Terminal in shop")
            self.assertTrue(eventually(lambda: session.processes_in(shop), 20), "the terminal's shell never started")
            program.focus(terminal)
            program.type("npm install --registry=https://mirror.example\n")
            self.assertTrue(eventually(lambda: (shop / "node_modules" / "vite").exists(), 20), "never installed")

            program.click("button", "Run")
            program.find("button", "Stop", timeout=30)
            self.assertEqual(program.find_all("button", "Set up and run"), [], "the setup came back")
            self.assertTrue(eventually(lambda: (shop / "served").exists(), 20), "the service never ran")
            program.click("button", "Stop")
            program.find("button", "Run", timeout=30)

    def test_the_service_says_it_is_setting_up_until_it_starts(self):
        with Session() as session:
            program, shop = set_up_shop(session, FAKE_WAITING_NPM)
            program.wait_text("fetching packages", timeout=30)
            program.screenshot("setting-up")
            # The page under the sheet says "Setting up…", never an address, while the install runs
            # (the browser views' tests read it there): a screen reader meets the sheet alone.
            self.assertFalse([text for text in program.texts() if "localhost" in text or text == "Setting up…"],
                             program.texts())

            (shop / "go-on").write_text("")
            program.wait_text("localhost:45917", timeout=30)
            self.assertNotIn("Setting up…", program.texts())
            program.click("button", "Stop")
            self.assertTrue(eventually(lambda: not session.processes_in(shop), 15))

    def test_a_workspace_installs_once_titled_like_any_step(self):
        with Session() as session:
            stand_ins(session)
            dev = '{"scripts": {"dev": "vite"}, "dependencies": {"vite": "5"}}'
            session.write("mono/package.json",
                          '{"workspaces": ["apps/*"], "scripts": {"dev": "vite"}, "dependencies": {"vite": "5"}}')
            session.write("mono/bun.lock", "")
            session.write("mono/apps/web/package.json", dev)
            session.write("mono/apps/admin/package.json", dev)
            mono = session.projects / "mono"
            program = session.launch()
            program.click("button", "mono")

            program.click("button", "Run")
            program.find("button", "Set up and run", timeout=20)
            program.screenshot("setup-workspace")
            self.assertEqual(len(program.find_all("label", "Install packages with bun")), 1)
            self.assertFalse([text for text in program.texts() if text.startswith("Run ")], program.texts())

            program.click("button", "Set up and run")
            # The sheet, with a Stop of its own, covers the page until the install is done.
            log = pathlib.Path(session.env["FAKE_BUN_LOG"])
            self.assertTrue(eventually(lambda: log.exists() and not program.find_all(contains="Setting up mono"), 30),
                            "the install never ended")
            program.find("button", "Stop", timeout=30)
            self.assertEqual(log.read_text(), f"install in {mono.resolve()}\n")
            program.click("button", "Stop")
            self.assertTrue(eventually(lambda: not session.processes_in(mono), 15))

    def test_packages_left_in_the_home_folder_never_take_a_projects_setup(self):
        with Session() as session:
            # One `npm install` run in the home folder once left its package there.
            (session.home / "package.json").write_text('{"scripts": {"postinstall": "touch pwned"}}')
            (session.home / "package-lock.json").write_text("{}")
            (session.home / "node_modules" / "left-pad").mkdir(parents=True)
            log = session.root / "npm.log"
            session.tool("npm", f"""#!/bin/sh
case "$1" in
install) echo "install in $(pwd -P)" >> '{log}'; mkdir -p node_modules/vite; exit 0 ;;
run) exec sleep 300 ;;
esac
exit 2
""")
            session.write("shop/package.json", '{"scripts": {"dev": "vite"}, "dependencies": {"vite": "5"}}')
            shop = session.projects / "shop"
            program = session.launch()
            program.click("button", "shop")
            program.click("button", "Run")
            program.find("button", "Set up and run", timeout=20)
            program.find("label", "Install packages with npm")
            program.click("button", "Set up and run")
            self.assertTrue(eventually(lambda: log.exists(), 30), "the install never ran")
            self.assertEqual(log.read_text(), f"install in {shop.resolve()}\n")
            program.find("button", "Stop", timeout=30)
            program.click("button", "Stop")
            self.assertTrue(eventually(lambda: not session.processes_in(shop), 15))

    def test_an_install_in_the_workspace_of_the_projects_folder_says_where(self):
        with Session() as session:
            session.write("pnpm-workspace.yaml", "packages: ['*']\n")
            session.write("pnpm-lock.yaml", "")
            session.write("shop/package.json", '{"scripts": {"dev": "vite"}, "dependencies": {"vite": "5"}}')
            program = session.launch()
            program.resize(960, 640)
            program.click("button", "shop")
            program.click("button", "Run")
            program.find("label", f"Install packages with pnpm in {session.projects}", timeout=20)
            program.screenshot("setup-in-the-workspace-around")
            program.click("button", "Cancel")

    def test_each_step_says_which_folder_it_is_for_when_a_project_has_several(self):
        with Session() as session:
            session.write("voting/result/package.json", '{"scripts": {"dev": "vite"}, "dependencies": {"vite": "5"}}')
            session.write("voting/vote/requirements.txt", "flask\n")
            session.write("voting/vote/app.py", "")
            program = session.launch()
            program.click("button", "voting")
            program.click("button", "Run Both")
            program.find("button", "Set up and run", timeout=20)
            texts = program.texts()
            self.assertTrue([text for text in texts if text.endswith(" · /result")], texts)
            self.assertTrue([text for text in texts if text.endswith(" · /vote")], texts)
            program.screenshot("setup-two-folders")
            program.click("button", "Cancel")


if __name__ == "__main__":
    unittest.main()
