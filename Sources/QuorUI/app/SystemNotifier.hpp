#pragma once
#include <string_view>

#include "QuorUI/app/Notifying.hpp"

namespace quor {

// Desktop notifications through `Gio::Notification`, sent by the running `Gio::Application`.
// A notification with an address gets an "Open in browser" button whose action carries the
// address; one with a project id opens that project when clicked. The application registers
// both actions (`app.` + the names below, each with a string parameter). Without a running
// application nothing is posted. Keeps no state.
class SystemNotifier final : public Notifying {
 public:
  static constexpr std::string_view readyCategory = "brantic.ready";
  static constexpr std::string_view openBrowserAction = "brantic.open-browser";
  static constexpr std::string_view openProjectAction = "brantic.open-project";
  static constexpr std::string_view busName = "org.freedesktop.Notifications";

  // `authorized` while a notification server owns its name on the session bus.
  Task<NotificationAuthorization> authorizationStatus() override;
  Task<bool> requestAuthorization() override;
  Task<void> post(NotificationRequest request) override;

  // Whether some process owns `name` on the session bus; false without a bus. Blocking.
  static bool sessionBusHasOwner(std::string_view name);
};

}  // namespace quor
