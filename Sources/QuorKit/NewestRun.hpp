#pragma once
#include <cstdint>
#include <memory>

#include "QuorKit/Observable.hpp"

namespace quor {

// Overlapping runs of one operation (a refresh, a scan, a listing): only the newest-started run
// may apply its result, and the owner's busy flag stays on until the last run has ended. A run
// holds a ticket for its whole life; tickets may outlive the owner and then touch nothing.
// Main thread only.
class NewestRun {
 public:
  // `busy` belongs to the owner and must outlive this object (declare it first).
  explicit NewestRun(Observable<bool>& busy);
  ~NewestRun();
  NewestRun(const NewestRun&) = delete;
  NewestRun& operator=(const NewestRun&) = delete;

 private:
  struct State {
    Observable<bool>* busy;
    std::uint64_t newest = 0;
    int running = 0;
  };

 public:
  class Ticket {
   public:
    Ticket(Ticket&& other) noexcept;
    Ticket(const Ticket&) = delete;
    Ticket& operator=(const Ticket&) = delete;
    Ticket& operator=(Ticket&&) = delete;
    // Ends the run: the busy flag goes off when it was the last one.
    ~Ticket();

    // No run started after this one, and the owner is still there.
    bool isNewest() const;

   private:
    friend class NewestRun;
    Ticket(std::shared_ptr<State> state, std::uint64_t number);

    std::shared_ptr<State> state_;
    std::uint64_t number_;
  };

  // Starts a run: it becomes the newest, and the busy flag goes on.
  Ticket start();

 private:
  std::shared_ptr<State> state_;
};

}  // namespace quor
