/*
 * Owner and tickets share one State, so either may go first; a null busy pointer tells the tickets
 * that the owner has gone.
 */
#include "QuorKit/NewestRun.hpp"

namespace quor {

NewestRun::NewestRun(Observable<bool>& busy) : state_(std::make_shared<State>(State{&busy})) {}

NewestRun::~NewestRun() { state_->busy = nullptr; }

NewestRun::Ticket NewestRun::start() {
  ++state_->running;
  state_->busy->set(true);
  return Ticket(state_, ++state_->newest);
}

NewestRun::Ticket::Ticket(std::shared_ptr<State> state, std::uint64_t number)
    : state_(std::move(state)), number_(number) {}

// The moved-from ticket is left without a state, so its destructor does not count the run down
// twice.
NewestRun::Ticket::Ticket(Ticket&& other) noexcept : state_(std::move(other.state_)), number_(other.number_) {}

NewestRun::Ticket::~Ticket() {
  if (!state_ || state_->busy == nullptr) return;
  if (--state_->running == 0) state_->busy->set(false);
}

bool NewestRun::Ticket::isNewest() const {
  return state_ && state_->busy != nullptr && number_ == state_->newest;
}

}  // namespace quor
