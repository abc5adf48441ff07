#!/usr/bin/env bash
# Runs every test of a build folder. GUI tests need a display and a session bus, so the whole
# run sits inside a private D-Bus session and a virtual X server.
set -euo pipefail
build=${1:-build}
jobs=$(nproc)
here=$(cd "$(dirname "$0")/.." && pwd)
# Sanitizer builds: leaks inside system libraries are not ours.
export LSAN_OPTIONS="suppressions=$here/Tests/lsan.supp:print_suppressions=0"
# Software rendering without GL and without the accessibility bus keeps GUI tests quick.
export GSK_RENDERER=${GSK_RENDERER:-cairo}
export GTK_A11Y=${GTK_A11Y:-none}
# Without -noreset the display resets whenever its last client leaves, and a test that connects
# meanwhile is refused ("cannot open display"), which between many short tests happens.
exec dbus-run-session -- xvfb-run -a -s "-screen 0 1600x1000x24 -noreset" \
  ctest --test-dir "$build" --output-on-failure -j "$jobs" --timeout 120
