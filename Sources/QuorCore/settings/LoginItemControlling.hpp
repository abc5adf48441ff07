#pragma once
#include <stdexcept>

namespace quor {

// A failed change of the login item, carrying the system's own text.
struct LoginItemError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Whether the application opens at login, held by the desktop rather than by our settings.
// `setEnabled` registers or unregisters without consulting the current state first and throws
// (a LoginItemError, normally) when the desktop refuses.
class LoginItemControlling {
 public:
  virtual ~LoginItemControlling() = default;
  virtual bool isEnabled() const = 0;
  virtual void setEnabled(bool enabled) = 0;
};

}  // namespace quor
