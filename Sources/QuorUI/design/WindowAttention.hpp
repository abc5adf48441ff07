#pragma once
#include <glibmm/main.h>
#include <gtkmm/window.h>

#include "QuorKit/Observable.hpp"

namespace quor {

// Whether the user is with a window: `resting` turns true once the window has had no input
// (pointer, keys, scrolling) and no change of focus for `restAfterSeconds`, and false at the
// next one. Never-ending motions rest meanwhile: a window left open all day beside other work
// then draws nothing while nothing happens in it, on any renderer.
class WindowAttention : public sigc::trackable {
 public:
  static constexpr int restAfterSeconds = 30;

  WindowAttention(Gtk::Window& window, int restAfterMs = restAfterSeconds * 1000);
  ~WindowAttention();
  WindowAttention(const WindowAttention&) = delete;
  WindowAttention& operator=(const WindowAttention&) = delete;

  Observable<bool> resting{false};

  // What the window's events and focus changes report; tests call it as input would.
  void noticeUser();

 private:
  void armRest(gint64 delayUs);
  void restIfQuiet();

  int restAfterMs_;
  gint64 lastSeenUs_;
  sigc::connection restTimer_;
};

}  // namespace quor
