#include "QuorUI/settings/CoalescedSave.hpp"

namespace quor {

void CoalescedSave::request() {
  pending_.disconnect();
  pending_ = Glib::signal_timeout().connect(
      [this] {
        save_();
        return false;
      },
      static_cast<unsigned>(quiet.count()));
}

void CoalescedSave::flush() {
  if (!pending_.connected()) return;
  pending_.disconnect();
  save_();
}

}  // namespace quor
