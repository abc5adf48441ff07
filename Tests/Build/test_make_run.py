"""`make run` builds the program it starts and what that program needs, never a test program or
a benchmark: on a busy machine those take minutes that a person starting Brantic should not
wait."""

import os
import re
import subprocess
import unittest

SOURCE = os.environ["QUOR_SOURCE_DIR"]
BUILD = os.environ["QUOR_BUILD_DIR"]


class MakeRun(unittest.TestCase):
    def test_make_run_builds_no_test_and_no_benchmark(self):
        plan = subprocess.run(["make", "--dry-run", "run", f"BUILD={BUILD}"], cwd=SOURCE, stdout=subprocess.PIPE,
                              stderr=subprocess.STDOUT, text=True, check=True).stdout
        builds = [line for line in plan.splitlines() if re.search(r"cmake\s+--build", line)]
        self.assertTrue(builds, plan)
        targets = []
        for line in builds:
            named = re.findall(r"--target\s+(\S+)", line)
            self.assertTrue(named, f"builds every target: {line}")
            targets += named
        # Every command the build would run for those targets, up to date or not.
        commands = subprocess.run(["ninja", "-C", BUILD, "-t", "commands", *targets], stdout=subprocess.PIPE,
                                  stderr=subprocess.STDOUT, text=True, check=True).stdout
        self.assertTrue(commands.strip(), "no command builds " + " ".join(targets))
        for command in commands.splitlines():
            self.assertNotRegex(command, r"(^|[\s/])(Tests|Benchmarks)/", "make run builds more than Brantic")


if __name__ == "__main__":
    unittest.main()
