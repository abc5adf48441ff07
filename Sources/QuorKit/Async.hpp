#pragma once
#include <sys/types.h>

#include <chrono>
#include <coroutine>
#include <exception>
#include <memory>
#include <optional>
#include <stop_token>
#include <thread>
#include <type_traits>

#include "QuorKit/MainThread.hpp"
#include "QuorKit/Task.hpp"

namespace quor {

namespace detail {
template <class T>
struct WorkerResult {
  std::optional<T> value;
  void run(auto& work) { value.emplace(work()); }
  T take() { return std::move(*value); }
};
template <>
struct WorkerResult<void> {
  void run(auto& work) { work(); }
  void take() {}
};
}  // namespace detail

// `co_await onWorker(work)`: runs `work` on a thread of its own, then resumes the waiting task
// on the main thread with its value (or its exception). Blocking calls belong here.
template <class Work>
auto onWorker(Work work) {
  using Result = std::invoke_result_t<Work&>;
  struct Awaiter {
    Work work;
    detail::WorkerResult<Result> result;
    std::exception_ptr error;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> waiting) {
      std::thread([this, waiting] {
        try {
          result.run(work);
        } catch (...) {
          error = std::current_exception();
        }
        MainThread::post([waiting] { waiting.resume(); });
      }).detach();
    }
    Result await_resume() {
      if (error) std::rethrow_exception(error);
      return result.take();
    }
  };
  return Awaiter{std::move(work), {}, {}};
}

// `co_await sleepFor(ms, stop)`: a GLib timeout on the main context. Answers true when the
// whole time passed, false when `stop` was requested first (it then resumes at once).
class SleepAwaiter {
 public:
  SleepAwaiter(std::chrono::milliseconds duration, std::stop_token stop);
  SleepAwaiter(SleepAwaiter&&) = default;
  ~SleepAwaiter();
  bool await_ready() const noexcept;
  void await_suspend(std::coroutine_handle<> waiting);
  bool await_resume() const noexcept;

 private:
  struct Shared;
  struct Wake {
    std::shared_ptr<Shared> shared;
    void operator()() const;
  };
  std::chrono::milliseconds duration_;
  std::stop_token stop_;
  std::shared_ptr<Shared> shared_;
  std::unique_ptr<std::stop_callback<Wake>> onStop_;
};

inline SleepAwaiter sleepFor(std::chrono::milliseconds duration, std::stop_token stop = {}) {
  return SleepAwaiter(duration, std::move(stop));
}

// How a child ended: `code` in the shell's convention (the exit status, or 128 plus the signal
// number) and the signal that ended it (0 when it exited).
struct ChildExit {
  int code = 0;
  int signal = 0;
};

// A wait status as a `ChildExit`; none for a status that is no end (stopped, continued).
std::optional<ChildExit> childExit(int waitStatus);

// Blocks until the child ends; none when the wait itself failed (never read as a clean exit).
std::optional<ChildExit> waitForExit(pid_t pid);

// The exit code of `waitForExit`.
std::optional<int> waitForExitCode(pid_t pid);

// `co_await childExited(pid)`: waits for the child on a worker, resumes on the main thread.
Task<std::optional<int>> childExited(pid_t pid);

}  // namespace quor
