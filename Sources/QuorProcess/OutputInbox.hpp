#pragma once
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "QuorProcess/LineBatch.hpp"

namespace quor {

// The output of one process on its way from its reader to the main thread. The reader adds
// batches and waits while too much is waiting, so a service that prints faster than the main
// thread takes its lines slows down at its own pipe instead of filling memory. The main thread
// takes everything waiting in one go, at idle priority: a flood of output never holds up input,
// drawing or the other services, and a wake-up never handles more than the bounded wait.
class OutputInbox : public std::enable_shared_from_this<OutputInbox> {
 public:
  using Deliver = std::function<void(const std::vector<LineBatch>& batches)>;

  // Above this many waiting bytes the reader waits; one batch is always taken in.
  static constexpr std::size_t maxWaitingBytes = 512 * 1024;
  // Delivered batches kept for their storage.
  static constexpr std::size_t maxSpareBatches = 2;

  // `deliver` runs on the main thread with every batch waiting, oldest first.
  static std::shared_ptr<OutputInbox> make(Deliver deliver);

  // On the reader thread: takes the batch's lines and leaves it the storage of a delivered
  // one, so the memory a flood runs through stays the same few warm buffers.
  void add(LineBatch& batch);
  // On the main thread: delivers what waits now, before anything that must come after it.
  void deliverWaiting();

 private:
  explicit OutputInbox(Deliver deliver) : deliver_(std::move(deliver)) {}
  void scheduleDelivery();

  std::mutex mutex_;
  std::condition_variable room_;
  std::vector<LineBatch> waiting_;
  std::vector<LineBatch> spare_;
  std::size_t waitingBytes_ = 0;
  bool deliveryScheduled_ = false;
  const Deliver deliver_;
};

}  // namespace quor
