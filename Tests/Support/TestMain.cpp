// The main of every test program: before any test runs, the process is moved into a private
// root so that no test can touch the real user's files or git configuration, and every
// complaint of GLib, GTK or a sanitizer, from this process or any it starts, fails the test.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "ComplaintGate.hpp"
#include "TestEnvironment.hpp"

namespace {

void pointEnvironmentAtTestRoot() {
  const auto& root = quor::test::testRoot();
  auto folder = [&](const char* name) {
    auto path = root / name;
    std::filesystem::create_directories(path);
    return path.string();
  };
  setenv("HOME", folder("home").c_str(), 1);
  setenv("XDG_CONFIG_HOME", folder("home/.config").c_str(), 1);
  setenv("XDG_DATA_HOME", folder("home/.local/share").c_str(), 1);
  setenv("XDG_CACHE_HOME", folder("home/.cache").c_str(), 1);
  setenv("XDG_STATE_HOME", folder("home/.local/state").c_str(), 1);
  setenv("XDG_RUNTIME_DIR", folder("runtime").c_str(), 1);
  setenv("QuorSupportDir", folder("support").c_str(), 1);
  const auto gitConfig = root / "home" / "gitconfig";
  std::ofstream(gitConfig) << "[user]\n\tname = Test User\n\temail = test@example.com\n"
                              "[init]\n\tdefaultBranch = main\n";
  setenv("GIT_CONFIG_GLOBAL", gitConfig.c_str(), 1);
  setenv("GIT_CONFIG_NOSYSTEM", "1", 1);
}

}  // namespace

int main(int argc, char** argv) {
  quor::test::ComplaintGate::install();
  pointEnvironmentAtTestRoot();
  ::testing::InitGoogleTest(&argc, argv);
  int result = RUN_ALL_TESTS();
  if (!quor::test::ComplaintGate::quietAfterTheTests()) result = 1;
  std::error_code ignored;
  std::filesystem::remove_all(quor::test::testRoot(), ignored);
  return result;
}
