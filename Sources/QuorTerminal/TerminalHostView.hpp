#pragma once
#include <gtkmm/box.h>

#include <memory>

#include "QuorTerminal/TerminalSession.hpp"

namespace quor {

// The container that shows one session's terminal view, and only that one. The view belongs to the session; a
// host only borrows it, taking it from whichever host showed it before (the latest host to
// attach wins), so the screen and scroll-back carry over. The host sets no size: the view fills
// whatever the layout gives the host. Going away, a host leaves the view to its session.
class TerminalHostView : public Gtk::Box {
 public:
  explicit TerminalHostView(std::shared_ptr<TerminalSession> session);

  const std::shared_ptr<TerminalSession>& session() const { return session_; }
  // Shows `session`; showing the session it already shows changes nothing.
  void update(std::shared_ptr<TerminalSession> session);

 private:
  void attach();

  std::shared_ptr<TerminalSession> session_;
};

}  // namespace quor
