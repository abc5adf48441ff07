// The parts of a run that say they crashed while its process runs on, read line by line as a
// service's output arrives, and what each crash is told by.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "QuorProcess/CrashedParts.hpp"
#include "QuorProcess/ServiceLog.hpp"

namespace quor {
namespace {

struct CrashCase {
  const char* what;
  std::vector<std::string> lines;
  std::optional<std::string> told;
};

// Each line arrives in a read of its own, as the lines of a slow service do; the reads' own
// test for a line that may tell anything is part of what is tried.
std::optional<std::string> afterEachLine(const std::vector<std::string>& lines) {
  ServiceLog log;
  CrashedParts parts;
  for (const auto& line : lines) {
    log.append(std::vector<std::string>{line});
    if (parts.mayChange(line)) parts.read(log, 1);
  }
  return parts.text();
}

TEST(CrashedParts, APartThatCrashedIsToldByWhatFailedUntilItRunsAgain) {
  const std::vector<CrashCase> cases{
      {"nodemon's app, its error above",
       {"[nodemon] starting `node backend/server.js`", "Server running in development mode on port 5000",
        "Error: The `uri` parameter to `openUri()` must be a string, got \"undefined\".",
        "    at NativeConnection.Connection.openUri (/srv/proshop/node_modules/mongoose/lib/connection.js:694:11)",
        "Node.js v20.20.2", "\x1b[31m[nodemon] app crashed - waiting for file changes before starting...\x1b[39m"},
       "Error: The `uri` parameter to `openUri()` must be a string, got \"undefined\"."},
      {"nodemon's app, restarted",
       {"Error: boom", "[nodemon] app crashed - waiting for file changes before starting...",
        "[nodemon] restarting due to changes...", "[nodemon] starting `node server.js`"},
       std::nullopt},
      {"nodemon's app, an error before its last start is no cause: the crash says it",
       {"Error: an old one", "[nodemon] starting `node server.js`", "Killed by a signal handler",
        "[nodemon] app crashed - waiting for file changes before starting..."},
       "[nodemon] app crashed - waiting for file changes before starting..."},
      {"node --watch",
       {"Error: Cannot find module './config/database.json'", "Failed running 'server.js'"},
       "Error: Cannot find module './config/database.json'"},
      {"node --watch, restarted", {"Failed running 'server.js'", "Restarting 'server.js'"}, std::nullopt},
      // concurrently labels each command's lines: a command's cause is among its own.
      {"concurrently, a command not found",
       {"[1] > frontend@0.1.0 start", "[1] > react-scripts start", "[0] Error: a line of the other command",
        "[1] sh: 1: react-scripts: not found", "[0] Server running on port 5000",
        "[1] npm run client exited with code 127"},
       "[1] sh: 1: react-scripts: not found"},
      {"concurrently, a command that ended well", {"[1] done", "[1] npm run build exited with code 0"}, std::nullopt},
      {"concurrently, the other command restarting",
       {"[1] npm run client exited with code 127", "[0] [nodemon] restarting due to changes...",
        "[0] [nodemon] starting `node backend/server.js`"},
       "[1] npm run client exited with code 127"},
      {"concurrently, nodemon's app under a label",
       {"[0] Error: The `uri` parameter to `openUri()` must be a string, got \"undefined\".",
        "[0] [nodemon] app crashed - waiting for file changes before starting..."},
       "[0] Error: The `uri` parameter to `openUri()` must be a string, got \"undefined\"."},
      {"concurrently, a command killed", {"[api] npm run api exited with code SIGKILL"},
       "[api] npm run api exited with code SIGKILL"},
      {"a crashed command that announces its port runs again",
       {"[1] npm run client exited with code 1", "[1]   Local:   http://localhost:3001/"}, std::nullopt},
      {"the newest crash is told",
       {"[0] Error: first", "[0] npm run server exited with code 1", "[1] Error: second",
        "[1] npm run client exited with code 1"},
       "[1] Error: second"},
      {"npm-run-all", {"ERROR: \"client\" exited with 1."}, "ERROR: \"client\" exited with 1."},
      {"npm-run-all, a task that ended well", {"ERROR: \"client\" exited with 0."}, std::nullopt},
      {"lines that only look like it",
       {"exited with code 1", "Process exited with code 1 (see above)", "our app crashed yesterday, see the docs"},
       std::nullopt},
  };
  for (const auto& test : cases) EXPECT_EQ(afterEachLine(test.lines), test.told) << test.what;
}

// A read of many lines at once is the same as reads of one line each.
TEST(CrashedParts, AReadOfManyLinesIsReadLineByLine) {
  ServiceLog log;
  log.append(std::vector<std::string>{"[nodemon] starting `node server.js`", "Error: boom",
                                      "[nodemon] app crashed - waiting for file changes before starting..."});
  CrashedParts parts;
  parts.read(log, 3);
  EXPECT_EQ(parts.text(), "Error: boom");
  log.append(std::vector<std::string>{"[nodemon] restarting due to changes...", "compiled"});
  parts.read(log, 2);
  EXPECT_EQ(parts.text(), std::nullopt);
}

}  // namespace
}  // namespace quor
