#pragma once
#include <memory>
#include <optional>
#include <string>

#include "QuorKit/Observable.hpp"
#include "QuorCore/settings/LoginItemControlling.hpp"

namespace quor {

// What the interface shows of the login item: whether the application opens at login (as the
// controller last reported it) and the text of the last failed change. The state is read from
// the controller at creation and after each `set` or `refresh`; the desktop pushes nothing.
// Failures never reach the caller, only `errorMessage`. Main thread only.
class LaunchAtLogin {
 public:
  explicit LaunchAtLogin(std::unique_ptr<LoginItemControlling> controller);
  // With the desktop's own login item.
  LaunchAtLogin();

  Observable<bool>& isEnabled() { return isEnabled_; }
  Observable<std::optional<std::string>>& errorMessage() { return errorMessage_; }

  void set(bool enabled);
  void refresh();

 private:
  std::unique_ptr<LoginItemControlling> controller_;
  Observable<bool> isEnabled_;
  Observable<std::optional<std::string>> errorMessage_;
};

}  // namespace quor
