// The sanitizer build's leak check at exit, on a module that leaves memory only its own globals
// point to, as Mesa's GL driver does on an AMD processor (Tests/LeakSamples): what such a
// module leaves is reported once it is unloaded, as a plugin of ours would be, but for a GL
// driver, which every program of the build keeps loaded (Sources/Sanitizer); memory really
// lost is reported either way.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "TestEnvironment.hpp"

namespace quor::test {
namespace {

// What the sanitizers reported, each report file's text, of `command` run with the reports sent
// to a folder of its own (out of the run's, which any report fails); its output goes to `output`.
std::vector<std::string> reportsOf(const std::string& command, std::string* output = nullptr) {
  TempDir reports;
  const auto options = "'log_path=" + (reports / "sample").string() + "'";
  const auto printed = shellOutput("ASAN_OPTIONS=" + options + " UBSAN_OPTIONS=" + options + " " + command);
  if (output) *output = printed;
  std::vector<std::string> found;
  for (const auto& entry : std::filesystem::directory_iterator(reports.path())) found.push_back(readFile(entry.path()));
  return found;
}

std::string joined(const std::vector<std::string>& reports) {
  std::string text;
  for (const auto& report : reports) text += report + "\n";
  return text;
}

class LeakCheck : public testing::Test {
 protected:
  void SetUp() override {
#ifndef __SANITIZE_ADDRESS__
    GTEST_SKIP() << "only the sanitizer build checks for leaks";
#endif
  }
};

TEST_F(LeakCheck, WhatAnUnloadedModuleLeftIsReportedButForAGLDriversHeldMemory) {
  struct Case {
    const char* what;
    const char* module;
    const char* mode;
    const char* report;  // what the report says, nullptr for none
  };
  const std::vector<Case> cases{
      {"a plugin's held memory, unloaded", QUOR_PLUGIN_SAMPLE, "", "Direct leak of 128 byte(s)"},
      {"a GL driver's held memory, unloaded", QUOR_GL_DRIVER_SAMPLE, "", nullptr},
      {"memory a GL driver lost, unloaded", QUOR_GL_DRIVER_SAMPLE, "leak", "Direct leak of 64 byte(s)"},
      {"memory a plugin lost, still loaded", QUOR_PLUGIN_SAMPLE, "stay", "Direct leak of 64 byte(s)"},
  };
  for (const auto& [what, module, mode, report] : cases) {
    SCOPED_TRACE(what);
    const auto reports = reportsOf(std::string(QUOR_UNLOAD_SAMPLE " ") + module + " " + mode);
    if (!report) {
      EXPECT_EQ(joined(reports), "");
      continue;
    }
    ASSERT_EQ(reports.size(), 1u) << joined(reports);
    EXPECT_NE(reports[0].find("ERROR: LeakSanitizer: detected memory leaks"), std::string::npos) << reports[0];
    EXPECT_NE(reports[0].find(report), std::string::npos) << reports[0];
  }
}

// GDK loads the GL driver when it opens the display, to try EGL, and unloads it when it falls
// back to GLX: the driver's held memory is not reported.
TEST_F(LeakCheck, AProgramThatOpensTheDisplayKeepsItsGLDriversHeldMemory) {
  const auto drivers = std::filesystem::path(QUOR_GL_DRIVER_SAMPLE).parent_path();
  std::string output;
  const auto reports = reportsOf("LIBGL_DRIVERS_PATH=" + drivers.string() + " " QUOR_UNLOAD_SAMPLE " --display " +
                                     QUOR_GL_DRIVER_SAMPLE,
                                 &output);
  EXPECT_EQ(output, "the driver is loaded\n");
  EXPECT_EQ(joined(reports), "");
}

}  // namespace
}  // namespace quor::test
