"""A Flutter developer opens the Flutter view from the sidebar, reads the devices panel under
its banner, and runs a Flutter project on a device picked in the run pill's popover: the real
program, with the fake `flutter`, `emulator` and `adb` of the device views' tests on the login
shell's search path and an Android SDK whose emulator is the fake one."""

import os
import pathlib
import unittest

from brantic_e2e import Session, eventually

TOOLS = pathlib.Path(__file__).resolve().parents[1] / "QuorUITests" / "devices" / "tools"


def fake_devices(session, avds=(), phones=()):
    """Puts the fake tools where the program looks for them; returns their state folder."""
    state = session.root / "device-state"
    state.mkdir()
    (state / "avds").write_text("".join(f"{avd}\n" for avd in avds))
    (state / "phones").write_text("".join(f"{id} {name}\n" for id, name in phones))
    sdk = session.root / "sdk"
    (sdk / "emulator").mkdir(parents=True)
    (sdk / "emulator" / "emulator").symlink_to(TOOLS / "emulator")
    # The login profile puts them first: a login shell resets PATH from the system's profile.
    (session.home / ".profile").write_text(f'PATH="{TOOLS}:$PATH"; export PATH\n')
    session.env.update({"FAKE_DEVICE_STATE": str(state), "ANDROID_HOME": str(sdk)})
    session.env.pop("ANDROID_SDK_ROOT", None)
    return state


def open_picker(session):
    """Starts the program over an installed Flutter project and opens its device picker."""
    session.write("phone/pubspec.yaml", "name: phone\ndependencies:\n  flutter:\n    sdk: flutter\n")
    session.write("phone/.dart_tool/package_config.json", "{}")
    program = session.launch()
    program.focus_main_window()
    program.click("button", "phone")
    program.click("button", "Run")
    program.wait_text("Run phone on\u2026")
    return program


class FlutterDevices(unittest.TestCase):
    def test_the_flutter_view_lists_devices_and_a_project_runs_on_the_picked_one(self):
        with Session() as session:
            state = fake_devices(session, avds=["Pixel_7_API_34"], phones=[("R58M", "Galaxy S21")])
            session.write("phone/pubspec.yaml", "name: phone\ndependencies:\n  flutter:\n    sdk: flutter\n")
            session.write("phone/.dart_tool/package_config.json", "{}")
            program = session.launch()

            # The sidebar's Flutter row shows the banner with the devices panel under it.
            program.go("Flutter")
            program.wait_text("Simulators & emulators")
            program.wait_text("Ready to run")
            program.wait_text("1 from Android Studio", timeout=30)
            program.find("label", "Galaxy S21")
            program.find("button", "Launch emulator\u2026")
            texts = program.texts()
            self.assertNotIn("iOS Simulators", texts, "no simulator tool on Linux")
            program.screenshot("flutter-devices")

            # The card's run pill asks for a device, and the project runs on the one picked.
            program.click("button", "Run phone")
            program.wait_text("Run phone on\u2026")
            program.find("button", "Start Pixel 7 API 34")
            program.screenshot("flutter-device-picker")
            program.click("button", "Galaxy S21")
            runs = state / "runs"
            self.assertTrue(eventually(lambda: runs.exists() and runs.read_text() == "-d R58M\n", 30),
                            "flutter run was not started on the picked device")
            program.find("button", "Stop phone", timeout=20)
            self.assertTrue(session.processes_in(session.projects / "phone"), "the app runs in its folder")

            program.click("button", "Stop phone")
            self.assertTrue(eventually(lambda: not session.processes_in(session.projects / "phone"), 15))

    def test_the_picker_says_which_tools_are_missing(self):
        with Session() as session:
            session.env.pop("ANDROID_HOME", None)
            session.env.pop("ANDROID_SDK_ROOT", None)
            program = open_picker(session)
            # Without Flutter and the Android tools, the picker says so instead of pointing below;
            # it opens with the focus on its heading, which reads what is missing.
            program.wait_text("Flutter was not found", timeout=30)
            heading = program.wait_heard("Flutter was not found. Install it")
            self.assertEqual((heading.role, heading.name), ("heading", "Run phone on…"))
            program.wait_text("No Android SDK was found")
            self.assertFalse([t for t in program.texts() if "Start one below" in t], program.texts())
            program.screenshot("flutter-picker-nothing-installed")

    def test_the_devices_panel_says_that_flutter_is_missing(self):
        with Session() as session:
            session.write("phone/pubspec.yaml", "name: phone\ndependencies:\n  flutter:\n    sdk: flutter\n")
            program = session.launch()
            program.go("Flutter")
            program.wait_text("Ready to run")
            program.wait_text("Flutter was not found. Install it and put the flutter command on your PATH, then "
                              "refresh.", timeout=30)
            program.screenshot("flutter-devices-without-flutter")

    def test_the_picker_offers_this_desktop_where_flutter_is_though_its_list_names_none(self):
        with Session() as session:
            # Flutter is there, but its list (slow, or cut off) names no desktop: it is offered all the same.
            state = fake_devices(session)
            (state / "no-desktop").write_text("")
            program = open_picker(session)
            program.click("button", "Linux")
            runs = state / "runs"
            self.assertTrue(eventually(lambda: runs.exists() and runs.read_text() == "-d linux\n", 30),
                            "flutter run was not started on this desktop")
            program.click("button", "Stop")
            self.assertTrue(eventually(lambda: not session.processes_in(session.projects / "phone"), 15))


if __name__ == "__main__":
    unittest.main()
