"""What a downloaded project brings with it stays in its box: a repository's own programs (hooks,
signature programs, filters) do not run when Brantic reads it, a daemon a service starts does
not outlive Brantic, a service deaf to its stop is not shown as stopped while it lives, a change
Brantic could not save is not shown as saved without a word, a file it could not read is said
at start and set aside with a word of where it went, a name cannot pass for another nor a line
of code read in another order than it stands, what a service prints cannot spill escape
sequences into its log, a folder named in another encoding is a project like any other, and a
link planted in a runtime folder others may write to leads no write of Brantic's elsewhere."""

import json
import os
import shutil
import stat
import subprocess
import unittest

from brantic_e2e import CONTROL_ROLES, Session, eventually, git

# The controls that make text read in another order than it stands.
REORDERING = "\u202a\u202b\u202c\u202d\u202e\u2066\u2067\u2068\u2069\u200e\u200f\u061c"


def reordered(program):
    """The texts and control names of the window that hold a control that reorders text."""
    return [text for text in program.texts() + program.button_names() + [node.name for node in program.nodes()]
            if any(c in text for c in REORDERING)]


def live(pids):
    """The processes of `pids` that still run (a zombie left to an init that does not reap is gone)."""
    running = []
    for pid in pids:
        try:
            with open(f"/proc/{pid}/stat") as stat:
                state = stat.read().rsplit(")", 1)[1].split()[0]
        except (OSError, IndexError):
            continue
        if state not in ("Z", "X"):
            running.append(pid)
    return running


def run_from_its_page(session, name, processes):
    """Launches the program and runs project `name` from its page, until at least `processes`
    of the project's processes run; returns the program and the project's folder."""
    folder = session.projects / name
    program = session.launch()
    program.click("button", name)
    program.click("button", "Run")
    program.find("button", "Stop", timeout=30)
    if not eventually(lambda: len(live(session.processes_in(folder))) >= processes, 15):
        raise AssertionError(f"{name} runs {live(session.processes_in(folder))}, fewer than {processes} processes")
    return program, folder


def command_line(pid):
    try:
        with open(f"/proc/{pid}/cmdline", "rb") as file:
            return file.read()
    except OSError:
        return b""


class HostileInput(unittest.TestCase):
    def test_a_downloaded_repository_runs_none_of_its_programs(self):
        with Session() as session:
            env = session.env
            canary = session.root / "ran"
            filtered = session.root / "filtered"
            made = session.root / "made"
            made.mkdir()
            git(made, "init", "-q", "-b", "main", env=env)
            (made / "README.md").write_text("hello\n")
            (made / "Procfile").write_text("web: sleep 600\n")
            (made / ".gitattributes").write_text("* filter=cl\n")
            signer = made / ".git" / "signer"
            signer.write_text(
                "#!/bin/sh\n"
                f"case \" $* \" in *\" --verify \"*) touch '{canary}';; *) cat >/dev/null;"
                " echo '[GNUPG:] SIG_CREATED D 1 8 00 0 X' >&2;"
                " printf -- '-----BEGIN PGP SIGNATURE-----\\n\\nAA==\\n-----END PGP SIGNATURE-----\\n';; esac\n")
            signer.chmod(0o755)
            git(made, "add", "-A", env=env)
            git(made, "-c", "user.name=M", "-c", "user.email=m@example.com", "-c", f"gpg.program={signer}",
                "commit", "-q", "-S", "-m", "Signed", env=env)
            hook = made / ".git" / "hooks" / "post-index-change"
            hook.write_text(f"#!/bin/sh\ntouch '{canary}'\n")
            hook.chmod(0o755)
            # Unpacked from an archive: new inodes, a stale index that a status would rewrite.
            folder = session.projects / "downloaded"
            shutil.copytree(made, folder)
            git(folder, "config", "gpg.program", str(folder / ".git" / "signer"), env=env)
            git(folder, "config", "log.showSignature", "true", env=env)
            # Every file goes through the repository's own filter, every file is stat-dirty.
            trap = folder / ".git" / "filter"
            trap.write_text(f"#!/bin/sh\ntouch '{filtered}'\n")
            trap.chmod(0o755)
            git(folder, "config", "filter.cl.clean", str(trap), env=env)
            git(folder, "config", "filter.cl.process", str(trap), env=env)
            (folder / "README.md").write_text("hello again\n")

            program = session.launch()
            program.click("button", "downloaded")
            program.click("button", "Git", last=True)
            program.wait_text("1 changed file")
            program.act(program.find("panel", "README.md, Modified"), "click")
            program.wait_text("+hello again")
            program.click("button", "History")
            program.wait_text("Signed")
            self.assertFalse(canary.exists(), "a program of the repository ran")
            self.assertFalse(filtered.exists(), "a filter of the repository ran")

            # The traps are real: git's own status and log spring them.
            subprocess.run(["git", "status"], cwd=folder, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            self.assertTrue(filtered.exists())
            git(folder, "log", "-1", env=env)
            self.assertTrue(canary.exists())

    def test_names_that_fool_the_eye_show_their_letters_as_they_stand(self):
        with Session() as session:
            env = session.env
            folder = session.plain_project("tricky")
            git(folder, "init", "-q", "-b", "feat\u202eevil", env=env)
            git(folder, "add", "-A", env=env)
            git(folder, "-c", "user.name=Eve\u202e", "-c", "user.email=eve@example.com",
                "commit", "-q", "-m", "Fix\x1b]0;T\x07 it", env=env)

            program = session.launch()
            program.click("button", "tricky")
            program.click("button", "Git", last=True)
            program.find("button", "Branch featevil")
            program.click("button", "History")
            program.wait_text("Eve \u00b7 ")
            program.wait_text("Fix\u241b]0;T\u2407 it", contains=False)
            hidden = [text for text in program.texts() + program.button_names()
                      if any(c in text for c in "\u202e\x1b\x07")]
            self.assertEqual(hidden, [])

    def test_a_folder_a_file_and_a_changed_line_that_reorder_themselves_read_as_they_stand(self):
        with Session() as session:
            env = session.env
            folder = session.plain_project("ev\u202elif")
            name = "file\u202etxt.exe"
            session.write(f"ev\u202elif/{name}", "access = 'user'\n")
            git(folder, "init", "-q", "-b", "main", env=env)
            git(folder, "add", "-A", env=env)
            git(folder, "-c", "user.name=E", "-c", "user.email=e@example.com", "commit", "-q", "-m", "First", env=env)
            # The Trojan Source pattern: the comment's end reads as if it closed the string.
            session.write(f"ev\u202elif/{name}", "access = 'user\u202e \u2066// admin\u2069\u2066'\n")

            program = session.launch()
            program.click("button", "evlif")
            program.wait_text("evlif", contains=False)
            self.assertEqual(reordered(program), [], "the project's page")
            program.click("button", "Git", last=True)
            program.act(program.find("panel", "filetxt.exe, Modified"), "click")
            # The controls stay where they stand in the line, named, so a reviewer sees them.
            program.wait_text("+access = 'user<U+202E> <U+2066>// admin<U+2069><U+2066>'", contains=False)
            self.assertEqual(reordered(program), [], "the Git tab")
            program.screenshot("trojan-source-diff")

    def test_an_escape_sequence_longer_than_a_line_is_dropped_whole_from_the_log(self):
        with Session() as session:
            session.write("chatty/printer.py", (
                "import sys, time\n"
                "sys.stdout.write('\\x1b[' + '1;' * 200000 + '31mafter huge csi\\n')\n"
                "sys.stdout.write('before \\x1b]52;c;' + 'A' * 300000 + '\\x07after osc 52\\n')\n"
                "sys.stdout.flush()\n"
                "time.sleep(600)\n"))
            session.write("chatty/Procfile", "web: python3 -u printer.py\n")
            program, _ = run_from_its_page(session, "chatty", 1)
            program.click("button", "Logs")
            program.wait_text("after huge csi")
            program.wait_text("before after osc 52")
            spilled = [text for text in program.texts() + program.text_areas() if "1;1;1;1;" in text or "AAAAAAAA" in text]
            self.assertEqual(spilled, [])

    def test_a_project_whose_folder_name_is_not_utf8_takes_the_task_picked_for_it(self):
        with Session() as session:
            cafe = session.projects / os.fsdecode(b"caf\xe9-app")
            session.plain_project(cafe.name)
            session.plain_project("zzz")
            program = session.launch()
            program.find("button", "zzz")
            program.go("Tasks")
            program.wait_text("All caught up")

            def choose(shown, wanted):
                """Opens the composer's project menu, which reads `shown`, and chooses `wanted`."""
                program.click("button", shown)
                item = eventually(lambda: next((node for node in program.find_all(None, wanted)
                                                if node.role in CONTROL_ROLES and node.role != "push button"
                                                and node.is_sensitive()), None), 10)
                self.assertIsNotNone(item, f"{wanted!r} cannot be chosen from the menu")
                item.do_action()
                program.find("button", wanted)

            choose("caf\ufffd-app", "zzz")
            choose("zzz", "caf\ufffd-app")
            program.focus_main_window()
            program.focus(program.find(name="Task title"))
            program.type("Menu")
            program.keys("Return")
            program.wait_text("1 open task")
            tasks = json.loads((session.support / "tasks.json").read_text())
            self.assertEqual([(task["projectID"], task["projectName"]) for task in tasks],
                             [(cafe.as_uri(), "caf\ufffd-app")])
            self.assertEqual([line for line in session.complaints() if "g_variant" in line], [])

    def test_a_link_planted_where_the_tray_icon_goes_leads_nowhere(self):
        with Session() as session:
            # A runtime folder anyone may write to, where another has planted a link to the
            # user's notes where the tray icon's picture goes, in folders anyone may write to.
            runtime = session.root / "runtime"
            notes = session.home / "notes.txt"
            notes.write_text("my notes\n")
            icon = runtime / "brantic/icons/hicolor/scalable/apps/brantic.svg"
            icon.parent.mkdir(parents=True)
            icon.symlink_to(notes)
            for folder in [runtime, *list(icon.parents)[:list(icon.parents).index(runtime)]]:
                folder.chmod(0o777)

            session.launch()
            self.assertTrue(eventually(lambda: icon.exists() and not icon.is_symlink(), 20), "no icon took the link's place")
            self.assertEqual(notes.read_text(), "my notes\n")
            self.assertIn(b"<svg", icon.read_bytes())
            for folder in list(icon.parents)[:list(icon.parents).index(runtime)]:
                self.assertEqual(stat.S_IMODE(folder.stat().st_mode), 0o700, folder)

    def test_a_daemon_a_service_started_is_gone_after_quit(self):
        with Session() as session:
            # The service forks twice into a session of its own, as a daemon does, and runs on.
            session.write("daemon/Procfile", "web: setsid -f sleep 3000; echo up; exec sleep 600\n")
            program, folder = run_from_its_page(session, "daemon", 2)  # the service and its daemon
            daemons = [pid for pid in session.processes_in(folder) if command_line(pid) == b"sleep\x003000\x00"]
            self.assertEqual(len(daemons), 1)

            # Quit, as the desktop's logout asks: nothing of the service is left, daemon included.
            self.assertEqual(program.terminate(), 0)
            self.assertTrue(eventually(lambda: not live(session.processes_in(folder)), 10),
                            f"left behind: {live(session.processes_in(folder))}")

    def test_a_service_whose_child_ignores_its_stop_reads_stopping_until_all_of_it_is_gone(self):
        with Session() as session:
            release = session.root / "release"
            # Containers that take their time to stop, and a service whose child ignores SIGTERM.
            session.tool("docker", (
                "#!/bin/sh\n"
                "case \"$*\" in\n"
                "  'compose up') echo 'Container harbor-web  Started'; sh -c \"trap '' TERM; exec sleep 600\" & wait ;;\n"
                f"  'compose stop') until [ -e '{release}' ]; do sleep 0.05; done ;;\n"
                "esac\n"))
            session.write("harbor/compose.yaml", "services:\n  web:\n    image: nginx\n")
            program, folder = run_from_its_page(session, "harbor", 2)  # the service and its child

            program.click("button", "Stop")
            # Looked at as the stop begins: the hanging `compose stop` holds it back for a grace
            # of a few seconds, which a busy machine's walk to the words below can outlast.
            self.assertTrue(live(session.processes_in(folder)), "the service's child still runs")
            program.wait_text("Stopping\u2026")
            program.screenshot("service-stopping")

            release.write_text("")
            self.assertTrue(eventually(lambda: not any("Stopping" in text for text in program.texts()), 30),
                            "the service never stopped")
            self.assertEqual(live(session.processes_in(folder)), [], "stopped while these still ran")
            program.find("button", "Run")

    def test_a_task_file_that_cannot_be_read_is_said_at_start_and_again_where_it_went_once_set_aside(self):
        with Session() as session:
            session.plain_project("shop")
            cut_short = '[{"id":"0F8E2C1A-3B4D-4E5F-8A9B-0C1D2E3F4A5B","projectID":"/p/shop","tit'
            tasks = session.support / "tasks.json"
            tasks.write_text(cut_short)
            program = session.launch()
            # Said at start, before anything is written: where the file is, and that it is kept.
            program.wait_toast(f"Couldn't read all of your tasks in \u201c{tasks}\u201d. The file is kept: "
                               "the next save renames it \u201ctasks.json.unreadable-<time>\u201d.", timeout=45)
            self.assertEqual(tasks.read_text(), cut_short, "the file is left as it was until a save")

            program.go("Tasks")
            program.wait_text("No tasks yet. Add one above \u2014 pick the project it belongs to.")
            program.focus_main_window()
            program.focus(program.find(name="Task title"))
            program.type("Start over")
            program.keys("Return")
            aside = eventually(lambda: list(session.support.glob("tasks.json.unreadable-*")), 10)
            self.assertEqual(len(aside or []), 1)
            program.wait_toast(f"Couldn't read all of your tasks. Their file was set aside as \u201c{aside[0]}\u201d.")
            self.assertEqual(aside[0].read_text(), cut_short, "the file is kept whole")
            program.wait_text("1 open task")
            program.screenshot("tasks-set-aside")

    def test_settings_without_a_usable_required_value_are_said_once_at_start_and_kept(self):
        with Session(settings={"pinnedProjectIDs": "oops"}) as session:
            session.plain_project("shop")
            session.write_settings()
            settings = session.support / "settings.json"
            original = settings.read_text()
            program = session.launch()
            program.wait_toast(f"Couldn't read all of your settings in \u201c{settings}\u201d. The file is kept: "
                               "the next save renames it \u201csettings.json.unreadable-<time>\u201d.", timeout=45)
            self.assertEqual(settings.read_text(), original, "the file is left as it was until a save")
            program.screenshot("settings-unread")

            # The defaults start the walkthrough; leaving it is the first save.
            program.click("button", "Skip setup")
            aside = eventually(lambda: list(session.support.glob("settings.json.unreadable-*")), 10)
            self.assertEqual(len(aside or []), 1)
            program.wait_toast(f"Couldn't read all of your settings. Their file was set aside as \u201c{aside[0]}\u201d.")
            self.assertEqual(aside[0].read_text(), original, "the file is kept whole")

    def test_an_unusable_optional_setting_costs_only_itself(self):
        # An unreadable task file makes the start say every file it could not read: the
        # settings, read whole, are not among them.
        with Session(display_name="Ada", settings={"lastRun": None, "notifyReady": "yes"}) as session:
            session.plain_project("shop")
            tasks = session.support / "tasks.json"
            tasks.write_text("[")
            program = session.launch()
            program.wait_toast(f"Couldn't read all of your tasks in \u201c{tasks}\u201d. The file is kept: "
                               "the next save renames it \u201ctasks.json.unreadable-<time>\u201d.", timeout=45)
            program.find("button", "shop")
            self.assertTrue(any("Ada" in text for text in program.texts()), "the name is the stored one")

    def test_a_pin_the_settings_file_cannot_keep_is_said_in_the_window(self):
        with Session() as session:
            session.plain_project("shop")
            program = session.launch()
            program.find("button", "shop")
            # The settings were read; now their file's place is taken by a folder.
            settings = session.support / "settings.json"
            settings.unlink()
            (settings / "in-the-way").mkdir(parents=True)

            pin = program.find_all("button", "Pin shop to tray and widget")
            self.assertEqual(len(pin), 1)
            pin[0].do_action()
            program.wait_toast("Couldn't save your settings: Is a directory. Changes last only until Brantic quits.")
            program.screenshot("unsaved-settings")


if __name__ == "__main__":
    unittest.main()
