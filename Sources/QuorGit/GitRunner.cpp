/*
 * Builds a git command with a fixed environment, runs it as a child process on a worker thread and
 * turns its end into a code, an output or a GitError. Capturing runs go from runRaw through
 * runBlocking, which may first ask git for its filters, to runOnce, which starts one process.
 * Streaming runs go to streamBlocking, which hands over lines while git is still writing. Failed
 * launches leave both paths as the same kind of error, while a non-zero exit is a plain result
 * that only run turns into a throw.
 */
#include "QuorGit/GitRunner.hpp"

#include <glib.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <system_error>

#include "QuorKit/Async.hpp"
#include "QuorKit/ChildProcess.hpp"
#include "QuorKit/Utf8.hpp"
#include "QuorGit/GitLineSplitter.hpp"
#include "QuorKit/TextCut.hpp"

namespace quor {
namespace {

constexpr auto killGrace = std::chrono::seconds(2);

// The program goes in as the first argument, and streamBlocking reads it back from there to word a
// failed launch.
SpawnRequest gitRequest(const std::filesystem::path& executable, std::vector<std::string> arguments,
                        std::filesystem::path folder, const GitRunner::Environment& extra) {
  SpawnRequest request;
  request.arguments.reserve(arguments.size() + 1);
  request.arguments.push_back(executable.string());
  for (auto& argument : arguments) request.arguments.push_back(std::move(argument));
  request.directory = std::move(folder);
  request.environment = {{"GIT_TERMINAL_PROMPT", "0"},
                         {"GIT_EDITOR", "true"},
                         {"LC_ALL", "C"},
                         {"GIT_LITERAL_PATHSPECS", "1"},
                         {GitArguments::emptyVariable, ""}};
  // Added after the defaults, because extraEnvironment may replace any of them.
  for (const auto& pair : extra) request.environment.emplace_back(pair);
  return request;
}

// git's termination status: the exit status, or the number of the signal that
// ended it; a failed wait is never a clean exit.
int terminationStatus(const std::optional<ChildExit>& exit) {
  // Exit status 1 gives 1 and an end by SIGKILL gives 9, so the number alone does not tell an exit
  // from a signal.
  if (!exit) return -1;
  return exit->signal != 0 ? exit->signal : exit->code;
}

// Text cut at the cap keeps its whole lines only, then says it was cut.
std::string withCutNotice(std::string text, std::size_t cap) {
  // "ab\ncd" has its last break at 2 and is resized to 3, leaving "ab\n"; text without a break is
  // dropped whole and only the notice stays.
  const auto lastBreak = text.rfind('\n');
  text.resize(lastBreak == std::string::npos ? 0 : lastBreak + 1);
  return text + cutNotice(cap) + "\n";
}

// The system reports a missing git and a missing folder alike, as "No such file or directory".
GitError launchFailure(const std::system_error& error, const std::filesystem::path& executable) {
  // access does not search PATH, so the executable has to be a path and not a bare name. When it
  // can be executed, the system's own text is kept, as for a missing folder.
  if (access(executable.c_str(), X_OK) != 0) return GitError::commandFailed(-1, GitRunner::notInstalled);
  return GitError::commandFailed(-1, error.code().message());
}

// Text for git's standard input in an unnamed memory file: git reads all of it whatever its
// size, and no pipe fills up while git is still writing its own output.
class InputFile {
 public:
  explicit InputFile(const std::string& text) {
    // No file is made for empty text; fd() stays -1 and git gets no input of ours.
    if (text.empty()) return;
    // Close-on-exec keeps this descriptor out of other children started at the same time.
    fd_ = memfd_create("git-input", MFD_CLOEXEC);
    if (fd_ < 0) throw std::system_error(errno, std::generic_category(), "memfd_create");
    // write may take fewer bytes than it was offered, so each round goes on from what is already
    // written.
    for (std::size_t written = 0; written < text.size();) {
      const ssize_t count = write(fd_, text.data() + written, text.size() - written);
      if (count < 0 && errno == EINTR) continue;
      if (count < 0) throw std::system_error(errno, std::generic_category(), "write");
      written += static_cast<std::size_t>(count);
    }
    // Writing left the offset at the end, and the child shares that offset: without the rewind git
    // would read an empty input.
    lseek(fd_, 0, SEEK_SET);
  }
  ~InputFile() {
    if (fd_ >= 0) close(fd_);
  }
  InputFile(const InputFile&) = delete;
  InputFile& operator=(const InputFile&) = delete;
  int fd() const { return fd_; }

 private:
  int fd_ = -1;
};

std::int32_t streamBlocking(SpawnRequest request, const GitRunner::LineCallback& onLine, const std::stop_token& stop) {
  GitLineSplitter lines;
  std::optional<ChildExit> exit;
  // Copied before the request is moved away, since the catch below still needs it.
  const std::filesystem::path executable = request.arguments.front();
  try {
    exit = runStreaming(
        std::move(request),
        [&](std::string_view bytes) {
          for (const auto& line : lines.split(bytes)) onLine(line);
        },
        stop, killGrace);
  } catch (const std::system_error& error) {
    throw launchFailure(error, executable);
  }
  // A last line without a break is still held by the splitter once git has ended.
  if (auto last = lines.rest()) onLine(*last);
  return terminationStatus(exit);
}

}  // namespace

GitRunner::GitRunner(Environment extraEnvironment, std::filesystem::path executable)
    : extraEnvironment_(std::move(extraEnvironment)), executable_(std::move(executable)) {}

std::filesystem::path GitRunner::defaultExecutable() {
  gchar* found = g_find_program_in_path("git");
  // Returned even if nothing is there: the launch then fails and launchFailure reports
  // notInstalled.
  if (found == nullptr) return "/usr/bin/git";
  std::filesystem::path path = found;
  g_free(found);
  return path;
}

Task<GitResult> GitRunner::runRaw(GitArguments arguments, std::filesystem::path folder, double timeout,
                                  Output output, std::string input) const {
  // The work is a named object: GCC 12 destroys a capturing temporary in a co_await twice. It
  // works with a copy of the runner: the task may outlive this one.
  auto work = [self = *this, arguments = std::move(arguments), folder = std::move(folder), timeout, output,
               input = std::move(input)]() mutable {
    return self.runBlocking(std::move(arguments), std::move(folder), timeout, output, std::move(input));
  };
  co_return co_await onWorker(std::move(work));
}

GitResult GitRunner::runBlocking(GitArguments arguments, std::filesystem::path folder, double timeout, Output output,
                                 std::string input) const {
  if (arguments.isPassiveRead()) {
    // Bytes, so that the filter names are turned off exactly as git listed them.
    Output bytes;
    bytes.bytes = true;
    const auto filters = runOnce(GitArguments::filterListing(), folder, timeout, bytes, {});
    // git answers 1 when nothing matched: there is no filter to turn off.
    if (filters.code != 0 && filters.code != 1) return filters;
    arguments.withoutFilters(filters.stdout);
  }
  return runOnce(std::move(arguments), std::move(folder), timeout, output, std::move(input));
}

GitResult GitRunner::runOnce(const GitArguments& arguments, std::filesystem::path folder, double timeout,
                             Output output, std::string input) const {
  auto request = gitRequest(executable_, arguments.list(), std::move(folder), extraEnvironment_);
  const auto limit = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::duration<double>(timeout));
  auto run = [&] {
    try {
      // Lives until runCapturing returns, because the request only borrows its descriptor.
      const InputFile standardInput(input);
      request.standardInput = standardInput.fd();
      return runCapturing(std::move(request), limit, true, {}, killGrace, output.cap);
    } catch (const std::system_error& error) {
      throw launchFailure(error, executable_);
    }
  }();
  // Checked before a result is built, so output gathered up to the time-out is discarded.
  if (run.timedOut) throw GitError::timeout();
  GitResult result{terminationStatus(run.exit), output.bytes ? std::move(run.standardOutput) : lossyUTF8(run.standardOutput),
                   std::string(trimmingWhitespace(lossyUTF8(run.standardError))), run.cut};
  // A character split by the cap has become U+FFFD by now, and goes with the unfinished last line.
  // A run for bytes gets no notice, only the cut flag.
  if (run.cut && !output.bytes) result.stdout = withCutNotice(std::move(result.stdout), output.cap);
  return result;
}

Task<std::string> GitRunner::run(GitArguments arguments, std::filesystem::path folder, double timeout,
                                 Output output) const {
  auto result = co_await runRaw(std::move(arguments), std::move(folder), timeout, output);
  if (result.code != 0) throw failure(result);
  co_return std::move(result.stdout);
}

GitError GitRunner::failure(const GitResult& result) {
  // Some git commands explain a failure on standard output, such as a commit with nothing to
  // commit.
  return GitError::commandFailed(result.code, result.stderr.empty() ? result.stdout : result.stderr);
}

Task<std::int32_t> GitRunner::stream(std::vector<std::string> arguments, std::filesystem::path folder,
                                     LineCallback onLine, std::stop_token stop) const {
  // Takes plain arguments, so the filter listing of a passive read does not happen here.
  auto request = gitRequest(executable_, std::move(arguments), std::move(folder), extraEnvironment_);
  // The request already holds all that is needed from the runner, so the work captures no copy of
  // it.
  auto work = [request = std::move(request), onLine = std::move(onLine), stop]() mutable {
    return streamBlocking(std::move(request), onLine, stop);
  };
  co_return co_await onWorker(std::move(work));
}

}  // namespace quor
