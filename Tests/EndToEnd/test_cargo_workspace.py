"""A person opens a Cargo workspace of a server and a library: the server is the one service
the project lists and runs; the library and the workspace's own manifest, which `cargo run`
cannot start, are none. `cargo` is a stand-in on the login shell's search path."""

import unittest

from brantic_e2e import Session, eventually

FAKE_CARGO = r'''#!/bin/sh
[ "$1" = run ] || exit 2
pwd -P >> "$FAKE_CARGO_LOG"
exec sleep 300
'''


class CargoWorkspace(unittest.TestCase):
    def test_only_crates_with_a_binary_are_services(self):
        with Session() as session:
            tools = session.root / "tools"
            tools.mkdir()
            (tools / "cargo").write_text(FAKE_CARGO)
            (tools / "cargo").chmod(0o755)
            (session.home / ".profile").write_text(f'PATH="{tools}:$PATH"; export PATH\n')
            log = session.root / "cargo.log"
            session.env["FAKE_CARGO_LOG"] = str(log)
            session.write("shop/Cargo.toml", '[workspace]\nmembers = ["server", "core"]\n')
            session.write("shop/server/Cargo.toml", '[package]\nname = "server"\n[dependencies]\naxum = "0.7"\n')
            session.write("shop/server/src/main.rs", "fn main() {}\n")
            session.write("shop/core/Cargo.toml", '[package]\nname = "core"\n[dependencies]\nserde = "1"\n')
            session.write("shop/core/src/lib.rs", "")
            program = session.launch()

            program.click("button", "shop")
            program.wait_text("Rust \u00b7 Axum")
            program.screenshot("cargo-workspace")
            self.assertEqual(len(program.find_all("button", "Open a terminal in this folder")), 1,
                             "one service: the server")

            program.click("button", "Run")
            program.find("button", "Stop", timeout=20)
            self.assertTrue(eventually(log.exists, 20), "cargo never ran")
            self.assertEqual(log.read_text().split(), [str((session.projects / "shop" / "server").resolve())])
            program.click("button", "Stop")
            self.assertTrue(eventually(lambda: not session.processes_in(session.projects / "shop"), 15))


if __name__ == "__main__":
    unittest.main()
