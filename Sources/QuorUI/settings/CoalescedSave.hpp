#pragma once
#include <glibmm/main.h>
#include <sigc++/trackable.h>

#include <chrono>
#include <functional>

namespace quor {

// Saves the settings once typing pauses instead of on every key: a text field changes the
// settings in memory at once (so the greeting and the avatar follow as the user types) and
// asks for a save here; the save runs `quiet` after the last request, and at the latest when
// the owner goes, so nothing typed is lost by leaving the page. Main thread only.
class CoalescedSave : public sigc::trackable {
 public:
  static constexpr std::chrono::milliseconds quiet{400};

  explicit CoalescedSave(std::function<void()> save) : save_(std::move(save)) {}
  ~CoalescedSave() { flush(); }
  CoalescedSave(const CoalescedSave&) = delete;
  CoalescedSave& operator=(const CoalescedSave&) = delete;

  void request();
  // Saves now when a save is waiting.
  void flush();
  bool pending() const { return pending_.connected(); }

 private:
  std::function<void()> save_;
  sigc::connection pending_;
};

}  // namespace quor
