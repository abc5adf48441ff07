"""Two Brantics share one support folder, each on a desktop session of its own (its own
session bus and display, as on two logins of one user): tasks typed into both windows at the
same time, as fast as two people type, are all kept in tasks.json, whichever window writes it
when. Neither clashed with the other, so nothing is kept beside."""

import json
import subprocess
import threading
import unittest
import uuid

from brantic_e2e import BRANTIC, Failure, Program, Session, display_of_its_own, eventually

EACH = 15
EARLIER = 20000  # done tasks of a project gone, so that each write takes a while


def second_session_bus():
    bus = subprocess.Popen(["dbus-daemon", "--session", "--nofork", "--print-address=1"], stdout=subprocess.PIPE,
                           stderr=subprocess.DEVNULL)
    address = bus.stdout.readline().decode().strip()
    if not address:
        raise Failure("the second session bus did not start")
    return bus, address


def accessibility_bus_address(env):
    """The accessibility bus the test reads, which the second desktop's programs join too."""
    answer = subprocess.run(["gdbus", "call", "--session", "--dest", "org.a11y.Bus", "--object-path", "/org/a11y/bus",
                             "--method", "org.a11y.Bus.GetAddress"], env=env, stdout=subprocess.PIPE,
                            check=True).stdout.decode().strip()
    return answer[len("('"):-len("',)")]


def launch_on_a_desktop_of_its_own(session, other):
    """The second Brantic: its own display and session bus, the first session's support folder."""
    display, xvfb = display_of_its_own()
    other.servers.append(xvfb)
    if not display:
        raise Failure("the second desktop's display did not start")
    bus, address = second_session_bus()
    other.servers.append(bus)
    other.env.update({"DISPLAY": display, "DBUS_SESSION_BUS_ADDRESS": address,
                      "AT_SPI_BUS_ADDRESS": accessibility_bus_address(session.env),
                      "QuorSupportDir": str(session.support)})
    program = Program(other, other.start(BRANTIC))
    other.programs.append(program)
    program.application()
    if not eventually(lambda: program.windows(), 20):
        raise Failure("the second brantic showed no window\n" + other.log_tail())
    return program


def titles(session):
    tasks = session.support_json("tasks.json")
    return [task.get("title") for task in tasks] if isinstance(tasks, list) else []


class TwoBranticsOneSupportFolder(unittest.TestCase):
    def test_tasks_added_in_both_windows_at_once_are_all_kept(self):
        with Session() as session, Session() as other:
            session.plain_project("alpha-web")
            earlier = [{"id": str(uuid.uuid4()).upper(), "projectID": "/p/gone", "projectName": "gone",
                        "title": f"Earlier {index}", "notes": "", "createdAt": 700000000.0 + index,
                        "doneAt": 710000000.0 + index} for index in range(EARLIER)]
            (session.support / "tasks.json").write_text(json.dumps(earlier))
            first = session.launch()
            second = launch_on_a_desktop_of_its_own(session, other)
            for program in (first, second):
                program.find("button", "alpha-web")
                program.go("Tasks")
                program.wait_text("All caught up")
                program.focus_main_window()
                program.focus(program.find(name="Task title"))

            def add(program, name):
                for index in range(EACH):
                    program.type(f"{name} {index:02}")
                    program.keys("Return")

            typists = [threading.Thread(target=add, args=(program, name))
                       for program, name in ((first, "First"), (second, "Second"))]
            for typist in typists:
                typist.start()
            for typist in typists:
                typist.join()

            added = sorted(f"{name} {index:02}" for name in ("First", "Second") for index in range(EACH))
            kept = lambda: sorted(title for title in titles(session) if not title.startswith("Earlier "))
            self.assertTrue(eventually(lambda: kept() == added, 30), kept())
            self.assertEqual(len(titles(session)), EARLIER + len(added), "the earlier tasks are kept too")
            self.assertEqual(list(session.support.glob("tasks.json.*")), [], "nothing clashed, nothing set aside")
            first.screenshot("two-brantics-first")


if __name__ == "__main__":
    unittest.main()
