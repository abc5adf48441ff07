"""A service's own output reaches the desktop's notifications as plain, bounded text."""

import unittest

from brantic_e2e import Session, eventually

HOSTILE_LAST_LINE = ('<b>bold</b> <a href="https://example.com/">link</a> <img src="file:///etc/passwd"> '
                     + "x" * 60000)


class Notifications(unittest.TestCase):
    def test_a_crash_notification_shows_the_last_line_escaped_and_cut(self):
        with Session(settings={"notificationsEnabled": True, "notifyOnlyInBackground": False}) as session:
            received = session.notification_server()
            session.write("loud/crash.py", "import sys, time\n"
                          "print('starting', flush=True)\n"
                          "time.sleep(1)\n"
                          f"print({HOSTILE_LAST_LINE!r}, flush=True)\n"
                          "sys.exit(3)\n")
            session.write("loud/Procfile", "web: python3 -u crash.py\n")
            program = session.launch()
            program.find("button", "loud")
            program.click("button", "Run loud")

            def crash():
                return next((n for n in received() if n["summary"] == "loud stopped unexpectedly"), None)

            notification = eventually(crash, 30)
            self.assertIsNotNone(notification, f"no crash notification; the server got {received()}")
            body = notification["body"]
            self.assertIn("&lt;b&gt;bold&lt;/b&gt;", body)
            for markup in ("<b>", "<a ", "<img"):
                self.assertNotIn(markup, body)
            self.assertLess(len(body), 2000)
            self.assertTrue(body.endswith("…"), body[-40:])


if __name__ == "__main__":
    unittest.main()
