#!/usr/bin/env bash
# Runs every test of a build folder. GUI tests need a display and a session bus, so the whole
# run sits inside a private D-Bus session and a virtual X server.
set -euo pipefail
build=${1:-build}
jobs=$(nproc)
exec dbus-run-session -- xvfb-run -a -s "-screen 0 1600x1000x24" \
  ctest --test-dir "$build" --output-on-failure -j "$jobs" --timeout 120
