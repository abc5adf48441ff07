/*
 * Each request restarts one timer, so a burst of requests ends in a single save; flush() runs a
 * waiting save early.
 */
#include "QuorUI/settings/CoalescedSave.hpp"

namespace quor {

void CoalescedSave::request() {
  pending_.disconnect();
  pending_ = Glib::signal_timeout().connect(sigc::track_object(
      [this] {
        save_();
        return false;
      },
      *this),
      static_cast<unsigned>(quiet.count()));
}

void CoalescedSave::flush() {
  if (!pending_.connected()) return;
  pending_.disconnect();
  save_();
}

}  // namespace quor
