#pragma once
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <utility>

#include "QuorKit/MainThread.hpp"

namespace quor {

// The output of one process on its way from its reader to the main thread: a service's lines
// (`LineBatch`), an agent's steps read off the main thread (`AgentStepBatch`). The reader adds
// batches and waits while too much is waiting, so a process that prints faster than the main
// thread takes its output slows down at its own pipe instead of filling memory. The main thread
// takes everything waiting in one go, at idle priority: a flood of output never holds up input,
// drawing or the other processes, and a wake-up never handles more than the bounded wait.
// Three batches go round (the reader's, the waiting one, the one being delivered), so a flood
// runs through the same few warm buffers and no read touches fresh memory.
//
// A batch says how many bytes it holds (`bytes()`), whether it is `empty()`, takes another's
// contents after its own (`append`) and can be emptied with its storage kept (`clear()`).
template <class Batch>
class OutputInbox : public std::enable_shared_from_this<OutputInbox<Batch>> {
 public:
  // May take the batch's contents; what it leaves is cleared.
  using Deliver = std::function<void(Batch& batch)>;

  // Above this many waiting bytes the reader waits; one batch is always taken in.
  static constexpr std::size_t maxWaitingBytes = 128 * 1024;

  // `deliver` runs on the main thread with everything waiting, oldest first.
  static std::shared_ptr<OutputInbox> make(Deliver deliver) {
    return std::shared_ptr<OutputInbox>(new OutputInbox(std::move(deliver)));
  }

  // On the reader thread: takes the batch's contents and leaves it empty, its storage that of
  // an earlier batch when it could be handed over whole.
  void add(Batch& batch) {
    bool schedule = false;
    {
      std::unique_lock lock(mutex_);
      room_.wait(lock, [this] { return waiting_.bytes() < maxWaitingBytes; });
      if (waiting_.empty()) {
        std::swap(waiting_, batch);
      } else {
        // Grown once to what may wait, not by doubling from each batch's size as it comes round.
        if constexpr (requires(Batch& room) { room.reserve(std::size_t{}); })
          waiting_.reserve(maxWaitingBytes + batch.bytes());
        waiting_.append(std::move(batch));
      }
      schedule = !std::exchange(deliveryScheduled_, true);
    }
    batch.clear();
    if (schedule) MainThread::postWhenIdle([self = this->shared_from_this()] { self->deliverWaiting(); });
  }

  // On the main thread: delivers what waits now, before anything that must come after it.
  void deliverWaiting() {
    {
      std::lock_guard lock(mutex_);
      std::swap(waiting_, delivering_);
      deliveryScheduled_ = false;
    }
    room_.notify_all();
    if (!delivering_.empty()) deliver_(delivering_);
    delivering_.clear();
  }

  // From the reader thread once it has added its last batch: on the main thread, delivers what
  // waits and then runs `next` (a process's exit after its output).
  void deliverWaitingThen(std::function<void()> next) {
    MainThread::post([self = this->shared_from_this(), next = std::move(next)] {
      self->deliverWaiting();
      next();
    });
  }

 private:
  explicit OutputInbox(Deliver deliver) : deliver_(std::move(deliver)) {}

  std::mutex mutex_;
  std::condition_variable room_;
  Batch waiting_;
  Batch delivering_;  // the main thread's alone
  bool deliveryScheduled_ = false;
  const Deliver deliver_;
};

}  // namespace quor
