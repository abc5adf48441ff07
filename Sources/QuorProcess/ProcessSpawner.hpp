#pragma once
#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "QuorKit/Task.hpp"
#include "QuorProcess/LineSplitter.hpp"

namespace quor {

// One started service or agent: `pid` is also its session and process-group id; `fd` is the
// read end of the one pipe that carries both its output streams, owned by the caller; `mark`
// is the run's process mark, which everything it starts inherits (`ProcessMark`).
struct SpawnedProcess {
  pid_t pid = 0;
  int fd = -1;
  std::string mark;
};

// The low-level life of a service or agent process: start a shell command through the login
// shell as the leader of a new session, read its output as lines while waiting for its exit,
// and stop its whole group. Stateless; callbacks arrive on threads of its own.
struct ProcessSpawner {
  // Set over the application's environment; a later pair replaces an earlier variable.
  using Environment = std::vector<std::pair<std::string, std::string>>;
  // The complete lines of one read, in order. Called on the reader thread.
  using LinesHandler = std::function<void(std::vector<std::string> lines)>;
  // The same as one batch; the handler may take its contents and leave it another batch's
  // storage to fill, or leave it as it is.
  using BatchHandler = std::function<void(LineBatch& lines)>;
  // The exit code in the shell's convention (128 + signal for a killed process); none when the
  // wait failed, which is never a clean exit. Called once, on the reader thread, after the lines
  // of everything the process wrote before it ended.
  using ExitHandler = std::function<void(std::optional<int> code)>;

  // The pipe's size asked for, where the system allows it: a chatty service then fills more
  // of it between two reads, and goes on printing while its reader hands on what it read.
  static constexpr int pipeBytes = 256 * 1024;
  // How long after the exit the report waits for the end of the stream, which something the
  // process left running may hold open.
  static constexpr std::chrono::milliseconds readerGrace{1000};

  // Runs `<login shell> -lc <command>` in `directory`, standard input from the null device and
  // both output streams on one pipe, under a fresh process mark, with the desktop's openers
  // taken over (`DesktopOpeners`). Throws std::system_error with
  // the real errno; on failure no descriptor stays open and no child exists.
  static SpawnedProcess spawn(const std::string& command, const std::filesystem::path& directory,
                              const Environment& environment = {});

  // Starts the reader and the waiter of `process` and returns at once. The reader owns and
  // closes `process.fd`. The waiter reaps the child, sends SIGTERM to what is left of its group
  // and hands the exit to the reader, which reports it once it has handed on every line the
  // process wrote before it ended, however long that takes, and the stream has ended or
  // `readerGrace` has passed; lines may still follow when something outside the group holds the
  // pipe. Lines longer than the cap are broken or cut there (an agent passes
  // `LineSplitter::agentCap`).
  static void pump(SpawnedProcess process, LinesHandler onLines, ExitHandler onExit,
                   LineCap cap = LineSplitter::serviceCap);
  // The same with the lines of each read as one batch, for readers that keep few of them.
  static void pumpBatches(SpawnedProcess process, BatchHandler onLines, ExitHandler onExit,
                          LineCap cap = LineSplitter::serviceCap);

  // SIGTERM to the group, then polls every 50 ms until it is gone or `grace` has passed on the
  // monotonic clock, when it gets SIGKILL. Runs on the main thread; never blocks it. What
  // carries `mark` (what the run started outside its group) is ended beside it, the same way.
  static Task<void> terminateGroup(pid_t group, std::chrono::milliseconds grace, std::string mark = {});
};

}  // namespace quor
