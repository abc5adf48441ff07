#pragma once
#include "QuorKit/Task.hpp"
#include "QuorCore/notifications/NotificationPlanner.hpp"

namespace quor {

// Whether the desktop will show our notifications. Linux has no permission prompt: a
// notification server on the session bus means `authorized`, none means `notDetermined`
// (`denied` cannot be observed here, but fakes and views still know it).
enum class NotificationAuthorization { notDetermined, denied, authorized };

// The notifier the application model posts through; the system one posts desktop
// notifications, tests and the probe use their own.
class Notifying {
 public:
  virtual ~Notifying() = default;
  virtual Task<NotificationAuthorization> authorizationStatus() = 0;
  // Asks for permission; answers whether it was granted.
  virtual Task<bool> requestAuthorization() = 0;
  // Delivers one notification at once.
  virtual Task<void> post(NotificationRequest request) = 0;
};

}  // namespace quor
