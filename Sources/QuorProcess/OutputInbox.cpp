#include "QuorProcess/OutputInbox.hpp"

#include <glib.h>

#include <utility>

namespace quor {

std::shared_ptr<OutputInbox> OutputInbox::make(Deliver deliver) {
  return std::shared_ptr<OutputInbox>(new OutputInbox(std::move(deliver)));
}

void OutputInbox::add(LineBatch& batch) {
  bool schedule = false;
  {
    std::unique_lock lock(mutex_);
    room_.wait(lock, [this] { return waitingBytes_ < maxWaitingBytes; });
    waitingBytes_ += batch.text().size() + 1;
    waiting_.push_back(std::move(batch));
    batch = LineBatch();
    if (!spare_.empty()) {
      std::swap(batch, spare_.back());
      spare_.pop_back();
    }
    schedule = !std::exchange(deliveryScheduled_, true);
  }
  if (schedule) scheduleDelivery();
}

// Below the priority of input and drawing, level with the loop's other idle work.
void OutputInbox::scheduleDelivery() {
  g_idle_add_full(
      G_PRIORITY_DEFAULT_IDLE,
      [](gpointer data) -> gboolean {
        (*static_cast<std::shared_ptr<OutputInbox>*>(data))->deliverWaiting();
        return G_SOURCE_REMOVE;
      },
      new std::shared_ptr<OutputInbox>(shared_from_this()),
      [](gpointer data) { delete static_cast<std::shared_ptr<OutputInbox>*>(data); });
}

void OutputInbox::deliverWaiting() {
  std::vector<LineBatch> batches;
  {
    std::lock_guard lock(mutex_);
    batches.swap(waiting_);
    waitingBytes_ = 0;
    deliveryScheduled_ = false;
  }
  room_.notify_all();
  if (batches.empty()) return;
  deliver_(batches);
  std::lock_guard lock(mutex_);
  while (!batches.empty() && spare_.size() < maxSpareBatches) {
    spare_.push_back(std::move(batches.back()));
    batches.pop_back();
  }
}

}  // namespace quor
