#pragma once
#include <glibmm/main.h>
#include <sigc++/trackable.h>

#include <functional>

namespace quor {

// Runs a view's sync once from the main loop, however many changes asked for it. Views that
// rebuild child widgets sync this way, so a click that changes the model never destroys the
// button it is still running in. Stops with its owner. It runs ahead of redraws: while something
// animates on a machine that draws slower than the frame rate, a frame is always due, and a
// plain idle would never get its turn.
class DeferredSync : public sigc::trackable {
 public:
  explicit DeferredSync(std::function<void()> sync) : sync_(std::move(sync)) {}
  DeferredSync(const DeferredSync&) = delete;
  DeferredSync& operator=(const DeferredSync&) = delete;

  void request() {
    if (pending_.connected()) return;
    pending_ = Glib::signal_idle().connect(sigc::track_object(
        [this] {
          sync_();
          return false;
        },
        *this),
        Glib::PRIORITY_HIGH_IDLE);
  }
  bool pending() const { return pending_.connected(); }

 private:
  std::function<void()> sync_;
  sigc::connection pending_;
};

}  // namespace quor
