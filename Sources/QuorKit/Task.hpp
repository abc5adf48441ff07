#pragma once
#include <coroutine>
#include <cstdio>
#include <exception>
#include <memory>
#include <optional>
#include <utility>

#include "QuorKit/MainThread.hpp"

namespace quor {

// The async model of the whole system. A `Task<T>` is a coroutine that starts at once on the
// caller's thread (always the main thread) and, at every suspension, is resumed on the main
// context by the awaiter it waited on (see Async.hpp). Its frame frees itself when it ends, so
// a task may be dropped to run on detached; awaiting it gives its value or rethrows its error.
template <class T = void>
class Task;

namespace detail {

template <class T>
struct TaskState {
  std::optional<T> value;
  std::exception_ptr error;
  std::coroutine_handle<> continuation;
  bool done = false;
  T take() {
    if (error) std::rethrow_exception(error);
    return std::move(*value);
  }
};

template <>
struct TaskState<void> {
  std::exception_ptr error;
  std::coroutine_handle<> continuation;
  bool done = false;
  void take() {
    if (error) std::rethrow_exception(error);
  }
};

void reportDetachedError(const std::exception_ptr& error) noexcept;

template <class T>
struct PromiseBase {
  std::shared_ptr<TaskState<T>> state = std::make_shared<TaskState<T>>();

  std::suspend_never initial_suspend() noexcept { return {}; }

  struct FinalAwaiter {
    bool await_ready() noexcept { return false; }
    template <class Promise>
    std::coroutine_handle<> await_suspend(std::coroutine_handle<Promise> self) noexcept {
      auto state = self.promise().state;
      state->done = true;
      auto next = std::exchange(state->continuation, {});
      // Nobody holds the task and nobody waits: an error would vanish without a word.
      if (!next && state->error && state.use_count() == 2) reportDetachedError(state->error);
      self.destroy();
      return next ? next : std::noop_coroutine();
    }
    void await_resume() noexcept {}
  };
  FinalAwaiter final_suspend() noexcept { return {}; }
  void unhandled_exception() noexcept { state->error = std::current_exception(); }
};

template <class T>
struct Promise : PromiseBase<T> {
  Task<T> get_return_object();
  template <class U>
  void return_value(U&& value) {
    this->state->value.emplace(std::forward<U>(value));
  }
};

template <>
struct Promise<void> : PromiseBase<void> {
  Task<void> get_return_object();
  void return_void() noexcept {}
};

}  // namespace detail

template <class T>
class [[nodiscard]] Task {
 public:
  using promise_type = detail::Promise<T>;

  Task() = default;
  explicit Task(std::shared_ptr<detail::TaskState<T>> state) : state_(std::move(state)) {}

  bool isDone() const { return state_ && state_->done; }

  // Lets the task run on without anyone waiting for it.
  void detach() { state_.reset(); }

  // The value of a finished task (or its error, rethrown).
  T result() { return state_->take(); }

  auto operator co_await() {
    struct Awaiter {
      std::shared_ptr<detail::TaskState<T>> state;
      bool await_ready() const noexcept { return state->done; }
      void await_suspend(std::coroutine_handle<> waiting) noexcept { state->continuation = waiting; }
      T await_resume() { return state->take(); }
    };
    return Awaiter{state_};
  }

 private:
  std::shared_ptr<detail::TaskState<T>> state_;
};

namespace detail {
template <class T>
Task<T> Promise<T>::get_return_object() {
  return Task<T>(this->state);
}
inline Task<void> Promise<void>::get_return_object() { return Task<void>(this->state); }
}  // namespace detail

// Runs the main context until the task ends and gives its value. Only for code without a
// running loop of its own (the probe, tests); never call it from inside the application loop.
template <class T>
T blockOn(Task<T> task) {
  MainThread::iterateUntil([&] { return task.isDone(); });
  return task.result();
}

}  // namespace quor
