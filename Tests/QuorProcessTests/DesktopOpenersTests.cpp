#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "ProcessTestSupport.hpp"
#include "QuorKit/ProcessMark.hpp"

namespace quor {
namespace {

using test::eventually;

// The process's environment holds the variable.
bool carries(pid_t pid, std::string_view variable) {
  const auto environment = test::readFile("/proc/" + std::to_string(pid) + "/environ");
  const std::string entry = std::string(variable) + "=";
  return environment.starts_with(entry) || environment.find(std::string(1, '\0') + entry) != std::string::npos;
}

std::optional<pid_t> pidIn(const std::filesystem::path& file) {
  const auto text = test::readFile(file);
  if (!text.ends_with('\n')) return std::nullopt;
  return std::stoi(text);
}

class DesktopOpenersTest : public test::ServiceFixture {
 protected:
  // A stand-in browser: it notes its process number under the last piece of the address it was
  // given, and stays open.
  std::filesystem::path fakeBrowser(const std::string& name) {
    return root.writeScript(name, "echo $$ > " + CommandBuilder::quote(root.path().string()) +
                                      "/\"opened-${1##*/}.part\" && mv " + CommandBuilder::quote(root.path().string()) +
                                      "/\"opened-${1##*/}.part\" " + CommandBuilder::quote(root.path().string()) +
                                      "/\"opened-${1##*/}\"\nexec sleep 987\n");
  }
};

// A page a service hands the desktop to open, however it hands it over, is opened outside the
// run: the browser carries no mark, is in no session of the run's, and lives on after the stop,
// while a daemon the service forked away itself ends with it, as before.
TEST_F(DesktopOpenersTest, WhatAServiceOpensOutlivesItsStopWhileItsOwnDaemonEnds) {
  const auto browser = fakeBrowser("fake-browser");
  const auto tools = root.makeFolder("tools");
  std::filesystem::copy_file(browser, tools / "x-www-browser");
  // The user's own choice of browser, as the application's environment hands it on, and the
  // desktop's handler of web pages, which `gio open` starts.
  setenv("BROWSER", browser.c_str(), 1);
  const std::filesystem::path data = std::getenv("XDG_DATA_HOME"), config = std::getenv("XDG_CONFIG_HOME");
  std::filesystem::create_directories(data / "applications");
  std::ofstream(data / "applications" / "fake-browser.desktop")
      << "[Desktop Entry]\nType=Application\nName=Fake Browser\nExec=" << browser.string()
      << " %u\nMimeType=x-scheme-handler/http;\n";
  std::ofstream(config / "mimeapps.list") << "[Default Applications]\nx-scheme-handler/http=fake-browser.desktop\n";
  struct Case {
    std::string name;
    std::string opening;
  };
  const std::string tail = " http://localhost:5173/";
  const std::vector<Case> cases{
      {"xdg-open", "BROWSER=" + CommandBuilder::quote(browser.string()) + " xdg-open" + tail + "xdg-open"},
      {"browser", "\"$BROWSER\"" + tail + "browser"},  // as Vite and Create React App open it
      {"gio", "gio open" + tail + "gio"},
      {"sensible-browser", "sensible-browser" + tail + "sensible-browser"},
      {"x-www-browser", "PATH=\"$PATH\":" + CommandBuilder::quote(tools.string()) + " x-www-browser" + tail +
                            "x-www-browser"},
  };
  std::vector<pid_t> opened;
  for (const auto& each : cases) {
    const auto run = root.path() / ("run-" + each.name);
    const auto daemon = root.path() / ("daemon-" + each.name);
    const auto id = start("echo $$ > " + CommandBuilder::quote(run.string()) + "; " + each.opening +
                              " & setsid -f sh -c 'echo $$ > " + CommandBuilder::quote(daemon.string()) +
                              "; exec sleep 600' >/dev/null 2>&1; exec sleep 60",
                          each.name);
    const auto page = root.path() / ("opened-" + each.name);
    ASSERT_TRUE(eventually([&] { return pidIn(page) && pidIn(daemon); }, 10000)) << each.name;
    const pid_t pid = *pidIn(page);
    opened.push_back(pid);
    const pid_t runSession = *pidIn(run);
    EXPECT_NE(getsid(pid), runSession) << each.name;
    EXPECT_NE(getpgid(pid), runSession) << each.name;
    EXPECT_FALSE(carries(pid, ProcessMark::variable)) << each.name;

    blockOn(manager.stop(id));
    EXPECT_TRUE(test::isRunning(pid)) << each.name << ": the page's browser lives on";
    EXPECT_TRUE(eventually([&] { return !test::isRunning(*pidIn(daemon)); })) << each.name << ": the daemon ends";
  }
  unsetenv("BROWSER");
  std::filesystem::remove(config / "mimeapps.list");
  std::filesystem::remove(data / "applications" / "fake-browser.desktop");
  for (pid_t pid : opened) kill(pid, SIGKILL);
}

}  // namespace
}  // namespace quor
