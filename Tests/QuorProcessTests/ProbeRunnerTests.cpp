// The probe's port and run verbs, checked from outside as a script would read them.
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "QuorCore/projects/CommandBuilder.hpp"
#include "Support/TestEnvironment.hpp"

namespace quor {
namespace {

std::string probeOutput(const std::string& arguments, const std::string& input = "") {
  const auto output = test::shellOutput("printf '%s' " + CommandBuilder::quote(input) + " | " +
                                        std::string(QUOR_PROBE_PATH) + " " + arguments + "; echo \"exit $?\"");
  // Elapsed times differ from run to run.
  return std::regex_replace(output, std::regex("\"ms\":[0-9]+"), "\"ms\":0");
}

TEST(ProbeRunner, PortPrintsThePortOfEachLineOrADash) {
  EXPECT_EQ(probeOutput("port", "Local: http://localhost:5173/\ncompiling\nlistening on PORT 8080\n"),
            "5173\n-\n8080\nexit 0\n");
}

TEST(ProbeRunner, RunPrintsEveryStateThenTheLogSummary) {
  test::TempDir root;
  const auto folder = root.makeFolder("app");
  const auto dir = CommandBuilder::quote(folder.string());
  struct Case {
    std::string arguments;
    std::string output;
  };
  const std::vector<Case> cases{
      {"--port 4321 " + dir + " 'seq 7; exit 2'",
       "{\"ms\":0,\"state\":\"starting\",\"port\":null,\"message\":null}\n"
       "{\"ms\":0,\"state\":\"running\",\"port\":4321,\"message\":null}\n"
       "{\"ms\":0,\"state\":\"failed\",\"port\":null,\"message\":\"Exited with code 2: 7\"}\n"
       "{\"logCount\":7,\"lastLines\":[\"3\",\"4\",\"5\",\"6\",\"7\"]}\nexit 0\n"},
      {"--stop-after-ms 100 " + dir + " 'exec sleep 30'",
       "{\"ms\":0,\"state\":\"starting\",\"port\":null,\"message\":null}\n"
       "{\"ms\":0,\"state\":\"stopped\",\"port\":null,\"message\":null}\n"
       "{\"logCount\":0,\"lastLines\":[]}\nexit 0\n"},
      {CommandBuilder::quote((root / "missing").string()) + " true",
       "{\"ms\":0,\"state\":\"failed\",\"port\":null,\"message\":\"Folder not found: " + (root / "missing").string() +
           "\"}\n{\"logCount\":0,\"lastLines\":[]}\nexit 0\n"},
  };
  for (const auto& item : cases) EXPECT_EQ(probeOutput("run " + item.arguments), item.output) << item.arguments;
}

// npm echoes the command it runs, which asks for a port another project holds; vite then takes
// the next one and says so. The port is the one the server names.
TEST(ProbeRunner, RunReportsThePortTheServerNamesNotTheOneItsEchoedCommandAskedFor) {
  test::TempDir root;
  const auto dir = CommandBuilder::quote(root.makeFolder("vite-template-react").string());
  const std::string command =
      "printf '%s\\n' '> vite --port 3000 --open' 'Port 3000 is in use, trying another one...'; sleep 0.3; "
      "printf '%s\\n' '  \u279c  Local:   http://localhost:3001/'; sleep 15";
  const std::string output = probeOutput("run " + dir + " " + CommandBuilder::quote(command));
  EXPECT_NE(output.find("{\"ms\":0,\"state\":\"running\",\"port\":3001,\"message\":null}\n"), std::string::npos)
      << output;
  EXPECT_EQ(output.find("\"port\":3000"), std::string::npos) << output;
}

}  // namespace
}  // namespace quor
