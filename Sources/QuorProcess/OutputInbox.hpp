#pragma once
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>

#include "QuorProcess/LineBatch.hpp"

namespace quor {

// The output of one process on its way from its reader to the main thread. The reader adds
// batches and waits while too much is waiting, so a service that prints faster than the main
// thread takes its lines slows down at its own pipe instead of filling memory. The main thread
// takes everything waiting in one go, at idle priority: a flood of output never holds up input,
// drawing or the other services, and a wake-up never handles more than the bounded wait.
// Three batches go round (the reader's, the waiting one, the one being delivered), so a flood
// runs through the same few warm buffers and no read touches fresh memory.
class OutputInbox : public std::enable_shared_from_this<OutputInbox> {
 public:
  using Deliver = std::function<void(const LineBatch& lines)>;

  // Above this many waiting bytes the reader waits; one batch is always taken in.
  static constexpr std::size_t maxWaitingBytes = 128 * 1024;

  // `deliver` runs on the main thread with every line waiting, oldest first.
  static std::shared_ptr<OutputInbox> make(Deliver deliver);

  // On the reader thread: takes the batch's lines and leaves it empty, its storage that of
  // an earlier batch when it could be handed over whole.
  void add(LineBatch& batch);
  // On the main thread: delivers what waits now, before anything that must come after it.
  void deliverWaiting();

 private:
  explicit OutputInbox(Deliver deliver) : deliver_(std::move(deliver)) {}
  void scheduleDelivery();

  std::mutex mutex_;
  std::condition_variable room_;
  LineBatch waiting_;
  LineBatch delivering_;  // the main thread's alone
  bool deliveryScheduled_ = false;
  const Deliver deliver_;
};

}  // namespace quor
