"""Runs, ends and stops, done with the pointer as most people do, in the narrowest window, draw
every frame from a layout GTK has finished: a Run on a project page, a crash whose toast rises
over the page, and services stopped one after another on the Running page. The session's
complaint gate fails the test on any GTK warning, such as a widget drawn before it was given a
place ("Trying to snapshot ... without a current allocation")."""

import unittest

from brantic_e2e import Session, eventually

SERVICES = ("ant", "bee", "cat")


class DrawnWithoutComplaint(unittest.TestCase):
    def test_a_run_a_crash_and_stops_one_by_one(self):
        with Session() as session:
            for name in SERVICES:
                session.write(f"{name}/Procfile", f"web: echo {name} up; sleep 600\n")
            session.write("crashy/Procfile", "web: echo starting; sleep 2; echo 'Error: address already in use'; exit 3\n")
            program = session.launch()
            # The last card, which the suggestions push below the narrowest window's first screen.
            program.click("button", "crashy")
            program.resize(960, 640)
            program.pointer_click(program.find("button", "Run"))
            program.wait_toast("crashy stopped: Exited with code 3: Error: address already in use", timeout=30)

            for name in SERVICES:
                program.go("All Projects")
                program.click("button", name)
                program.pointer_click(program.find("button", "Run"))
                program.find("button", "Stop")

            program.go("Running")
            for name in SERVICES:
                program.pointer_click(program.find("button", f"Stop {name}"))
                self.assertTrue(eventually(lambda: not program.find_all("button", f"Stop {name}"), 20),
                                f"{name} still shows its Stop")


if __name__ == "__main__":
    unittest.main()
