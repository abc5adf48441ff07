#!/usr/bin/env bash
# Runs every test of a build folder. GUI tests need a display and a session bus, so the whole
# run sits inside a private D-Bus session and a virtual X server. QUOR_TEST_JOBS sets how many
# tests run at once (all cores by default).
set -euo pipefail
build=${1:-build}
jobs=${QUOR_TEST_JOBS:-$(nproc)}
here=$(cd "$(dirname "$0")/.." && pwd)
# Sanitizer builds: leaks inside system libraries are not ours.
export LSAN_OPTIONS="suppressions=$here/Tests/lsan.supp:print_suppressions=0"
# Every sanitizer report of every process the tests start, children of children included, is a
# file here (named after its program and process, or after the test whose process wrote it), and
# any report fails the run: a report in a child's output would not fail the test that started it.
# A build without sanitizers writes none.
reports=$(cd "$build" && pwd)/sanitizer-reports
rm -rf "$reports"
mkdir -p "$reports"
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}log_path=$reports/run:log_exe_name=1"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:+$UBSAN_OPTIONS:}log_path=$reports/run:log_exe_name=1"
# Software rendering without GL and without the accessibility bus keeps GUI tests quick.
export GSK_RENDERER=${GSK_RENDERER:-cairo}
export GTK_A11Y=${GTK_A11Y:-none}
# Without -noreset the display resets whenever its last client leaves, and a test that connects
# meanwhile is refused ("cannot open display"), which between many short tests happens.
status=0
dbus-run-session -- xvfb-run -a -s "-screen 0 1600x1000x24 -noreset" \
  ctest --test-dir "$build" --output-on-failure -j "$jobs" --timeout 120 || status=$?
shopt -s nullglob
written=("$reports"/*)
if ((${#written[@]})); then
  for report in "${written[@]}"; do
    echo "=== sanitizer report $report"
    cat "$report"
  done
  echo "The run fails: the sanitizers reported (the reports are in $reports)."
  status=1
fi
exit "$status"
