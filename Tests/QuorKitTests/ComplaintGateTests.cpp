// The gate every test program has: a complaint of GLib, GTK or a sanitizer fails the test that
// was running, whoever made it — the test program itself, on any thread, a process it started
// or one that process started, or a sanitizer writing its report to a file. Each sample below
// makes one complaint and is run alone in a test program of its own.
#include <glib.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "TestEnvironment.hpp"

namespace quor::test {
namespace {

// Where the run told the sanitizers to write, as the gate points it at the running test.
std::string reportPrefix() {
  const std::string options = std::getenv("ASAN_OPTIONS") ? std::getenv("ASAN_OPTIONS") : "";
  const auto at = options.rfind("log_path=") + std::string_view("log_path=").size();
  return options.substr(at, options.find(':', at) - at);
}

TEST(ComplaintGateSample, DISABLED_ACriticalOfTheTestProgram) { g_critical("a sample critical"); }

TEST(ComplaintGateSample, DISABLED_AWarningOnAThread) {
  std::thread([] { g_warning("a sample warning"); }).join();
}

TEST(ComplaintGateSample, DISABLED_ACriticalOfAProcessItStarted) {
  shellOutput("echo 'Gtk-CRITICAL **: 10:00:00.000: a sample critical' >&2");
}

TEST(ComplaintGateSample, DISABLED_AWarningOfAProcessAProcessItStartedStarted) {
  shellOutput("sh -c \"echo '(brantic:1): GLib-GObject-WARNING **: a sample warning' >&2\"");
}

TEST(ComplaintGateSample, DISABLED_ASanitizerReportWrittenToAFile) {
  std::ofstream(reportPrefix() + "." + std::to_string(getpid()))
      << "==1==ERROR: AddressSanitizer: heap-use-after-free (a sample report)\n";
}

// A real report: a program the test's shell started loses memory in a plugin it unloads
// (Tests/LeakSamples).
TEST(ComplaintGateSample, DISABLED_ALeakOfAProcessAProcessItStartedStarted) {
  shellOutput(QUOR_UNLOAD_SAMPLE " " QUOR_PLUGIN_SAMPLE " leak");
}

TEST(ComplaintGate, EachKindOfComplaintFailsTheTestThatWasRunning) {
  struct Case {
    const char* sample;
    const char* failure;
  };
  const std::vector<Case> cases{
      {"ACriticalOfTheTestProgram", "GLib complained: "},
      {"AWarningOnAThread", "GLib complained: "},
      {"ACriticalOfAProcessItStarted", "A process complained: Gtk-CRITICAL"},
      {"AWarningOfAProcessAProcessItStartedStarted", "A process complained: (brantic:1): GLib-GObject-WARNING"},
      {"ASanitizerReportWrittenToAFile", "A sanitizer reported in "},
#ifdef __SANITIZE_ADDRESS__
      {"ALeakOfAProcessAProcessItStartedStarted", "Direct leak of 64 byte(s)"},
#endif
  };
  // The samples' reports stay out of the run's report folder, which would fail the run.
  TempDir reports;
  const auto options = "'log_path=" + (reports / "run").string() + "'";
  for (const auto& [sample, failure] : cases) {
    SCOPED_TRACE(sample);
    const auto output =
        shellOutput("ASAN_OPTIONS=" + options + " UBSAN_OPTIONS=" + options +
                    " /proc/" + std::to_string(getpid()) +
                    "/exe --gtest_also_run_disabled_tests --gtest_filter=ComplaintGateSample.DISABLED_" + sample +
                    " 2>&1; echo \"exit $?\"");
    EXPECT_NE(output.find(failure), std::string::npos) << output;
    EXPECT_NE(output.find("[  FAILED  ] ComplaintGateSample.DISABLED_" + std::string(sample)), std::string::npos)
        << output;
    EXPECT_TRUE(output.ends_with("exit 1\n")) << output;
  }
}

}  // namespace
}  // namespace quor::test
