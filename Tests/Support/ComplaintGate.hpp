#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace quor::test {

// Fails a test on every complaint of a process it ran: a GLib, GTK or libadwaita critical or
// warning of the test program itself (its log writer fails the running test with the message),
// and a critical, warning or sanitizer report of any process the test started, or of one
// those started, read from standard error (`StderrWatch`) and from the sanitizers' report files
// when the run sends their reports to files (a `log_path` in ASAN_OPTIONS or UBSAN_OPTIONS:
// each test's processes then write theirs under the test's name beside the run's).
class ComplaintGate {
 public:
  // First thing in main, before any thread starts and before GLib logs anything.
  static void install();
  // After the last test: whether nothing complained since; a complaint from then on ends the
  // program as failed.
  static bool quietAfterTheTests();
  // What GLib and the sanitizers print when something went wrong.
  static bool isComplaint(std::string_view line);
  // The complaints in the standard error of a process that a test reads itself, which the
  // watch never sees.
  static std::vector<std::string> complaintsIn(std::string_view output);
};

}  // namespace quor::test
