#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <limits>
#include <map>
#include <stop_token>
#include <string>
#include <vector>

#include "QuorKit/Task.hpp"
#include "QuorGit/GitArguments.hpp"
#include "QuorGit/GitError.hpp"
#include "QuorGit/GitModels.hpp"

namespace quor {

// What a run keeps of git's output: standard output as text (invalid UTF-8 replaced) or as
// git's own bytes (paths must stay what they are on disk); and at most `cap` bytes of each
// stream, the rest read and dropped. Text cut there ends at its last whole line, followed by
// the cut notice, and the result says `cut`.
struct GitOutput {
  bool bytes = false;
  std::size_t cap = std::numeric_limits<std::size_t>::max();
};

// Starts git in a folder with a fixed environment and hands back what it printed and how it
// ended. Holds no mutable state: any number of runs may go on at once. Each run blocks a
// worker thread of its own and resumes its caller on the main thread exactly once.
//
// Every git process: its own session and process group, standard input from /dev/null (or the
// run's `input`), no descriptor but the standard three, and the environment of the application, then
// GIT_TERMINAL_PROMPT=0, GIT_EDITOR=true, LC_ALL=C, GIT_LITERAL_PATHSPECS=1 and the empty
// `GitArguments::emptyVariable`, then `extraEnvironment`, which may replace any of them.
//
// A passive read (`GitArguments::passiveRead`) is two runs: git first lists the filters the
// repository defines, then reads with each of them turned off (one run where the caller has
// turned them off already, `GitArguments::withoutFilters`). When that listing fails (a
// configuration git cannot read), its result is the read's: nothing runs that could start a
// filter nobody could name.
class GitRunner {
 public:
  using Environment = std::map<std::string, std::string>;
  using LineCallback = std::function<void(const std::string& line)>;

  using Output = GitOutput;

  // `executable` is git as found on PATH unless a test hands in another program.
  explicit GitRunner(Environment extraEnvironment = {}, std::filesystem::path executable = defaultExecutable());

  static std::filesystem::path defaultExecutable();

  // The text of a run that could not start because there is no git to start.
  static constexpr const char* notInstalled = "git is not installed. Install git and try again.";

  const Environment& extraEnvironment() const { return extraEnvironment_; }
  const std::filesystem::path& executable() const { return executable_; }

  // Both output streams and the exit code. At the time-out (seconds, monotonic clock, for each
  // git process of the run) git's
  // group gets SIGTERM, then SIGKILL about 2 s later, and the run fails with GitError::timeout.
  // Fails with commandFailed(-1, the system's text, or `notInstalled`) when git cannot start. A non-empty `input`
  // is what git reads on its standard input (lists of paths that no command line could hold).
  Task<GitResult> runRaw(GitArguments arguments, std::filesystem::path folder, double timeout, Output output = {},
                         std::string input = {}) const;

  // `runRaw` on the calling thread: for work already on a worker.
  GitResult runBlocking(GitArguments arguments, std::filesystem::path folder, double timeout, Output output = {},
                        std::string input = {}) const;

  // Standard output, unchanged; a non-zero exit throws commandFailed with the exit code and
  // the standard error text, or the standard output when that is empty (`failure`).
  Task<std::string> run(GitArguments arguments, std::filesystem::path folder, double timeout,
                        Output output = {}) const;
  static GitError failure(const GitResult& result);

  // Standard output and error on one pipe, cut into lines that reach `onLine` on the worker
  // thread, in order, the last one also without a final break. No time-out; when `stop` is
  // requested (also before git started) git's group is stopped and its exit code returned.
  Task<std::int32_t> stream(std::vector<std::string> arguments, std::filesystem::path folder, LineCallback onLine,
                            std::stop_token stop = {}) const;

 private:
  // One git process, on the calling thread.
  GitResult runOnce(const GitArguments& arguments, std::filesystem::path folder, double timeout, Output output,
                    std::string input) const;

  Environment extraEnvironment_;
  std::filesystem::path executable_;
};

}  // namespace quor
