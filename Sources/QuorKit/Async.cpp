/*
 * Suspends a task until a timer or a stop request, and turns a child's end into an exit code. The
 * timer and the stop callback share one state, and the first to reach it on the main thread
 * resumes the task; the other then does nothing.
 */
#include "QuorKit/Async.hpp"

#include <glib.h>
#include <sys/wait.h>

#include <cerrno>

namespace quor {

struct SleepAwaiter::Shared {
  std::coroutine_handle<> waiting;
  guint source = 0;
  bool resumed = false;
  bool completed = false;

  // Runs on the main thread only, from the timeout or from the posted stop.
  void resume(bool fullTime) {
    if (resumed) return;
    resumed = true;
    completed = fullTime;
    if (!fullTime && source != 0) g_source_remove(source);
    source = 0;
    waiting.resume();
  }
};

void SleepAwaiter::Wake::operator()() const {
  // A stop callback can run on whichever thread requests the stop, so the resume is posted; the
  // copied pointer keeps the state alive meanwhile.
  MainThread::post([shared = shared] { shared->resume(false); });
}

SleepAwaiter::SleepAwaiter(std::chrono::milliseconds duration, std::stop_token stop)
    : duration_(duration), stop_(std::move(stop)), shared_(std::make_shared<Shared>()) {}

SleepAwaiter::~SleepAwaiter() = default;

// With a stop already requested no timer is made, and completed stays false.
bool SleepAwaiter::await_ready() const noexcept { return stop_.stop_requested(); }

void SleepAwaiter::await_suspend(std::coroutine_handle<> waiting) {
  shared_->waiting = waiting;
  // GLib holds this copy; the destroy function frees it whether the timer fires or is removed.
  auto* keep = new std::shared_ptr<Shared>(shared_);
  shared_->source = g_timeout_add_full(
      G_PRIORITY_DEFAULT, static_cast<guint>(duration_.count()),
      [](gpointer data) -> gboolean {
        auto shared = *static_cast<std::shared_ptr<Shared>*>(data);
        shared->source = 0;
        shared->resume(true);
        return G_SOURCE_REMOVE;
      },
      keep, [](gpointer data) { delete static_cast<std::shared_ptr<Shared>*>(data); });
  if (stop_.stop_possible()) onStop_ = std::make_unique<std::stop_callback<Wake>>(stop_, Wake{shared_});
}

bool SleepAwaiter::await_resume() const noexcept { return shared_->completed; }

std::optional<ChildExit> childExit(int waitStatus) {
  if (WIFEXITED(waitStatus)) return ChildExit{WEXITSTATUS(waitStatus), 0};
  // A child killed by signal 9 gives code 137.
  if (WIFSIGNALED(waitStatus)) return ChildExit{128 + WTERMSIG(waitStatus), WTERMSIG(waitStatus)};
  return std::nullopt;
}

std::optional<ChildExit> waitForExit(pid_t pid) {
  int status = 0;
  for (;;) {
    if (waitpid(pid, &status, 0) == pid) break;
    // A signal can interrupt the wait while the child still runs, so EINTR means waiting again.
    if (errno != EINTR) return std::nullopt;
  }
  return childExit(status);
}

std::optional<int> waitForExitCode(pid_t pid) {
  auto exit = waitForExit(pid);
  return exit ? std::optional<int>(exit->code) : std::nullopt;
}

Task<std::optional<int>> childExited(pid_t pid) {
  co_return co_await onWorker([pid] { return waitForExitCode(pid); });
}

}  // namespace quor
