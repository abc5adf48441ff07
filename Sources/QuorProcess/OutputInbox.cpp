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
    room_.wait(lock, [this] { return waiting_.text().size() < maxWaitingBytes; });
    if (waiting_.empty()) {
      std::swap(waiting_, batch);
    } else {
      // Grown once to what may wait, not by doubling from each batch's size as it comes round.
      waiting_.reserve(maxWaitingBytes + batch.text().size());
      waiting_.append(batch);
    }
    schedule = !std::exchange(deliveryScheduled_, true);
  }
  batch.clear();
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
  {
    std::lock_guard lock(mutex_);
    std::swap(waiting_, delivering_);
    deliveryScheduled_ = false;
  }
  room_.notify_all();
  if (!delivering_.empty()) deliver_(delivering_);
  delivering_.clear();
}

}  // namespace quor
