#pragma once
#include <optional>
#include <string>

namespace quor {

// The current real user's entry in the password database, read with getpwuid_r so that any
// thread may ask. Empty fields stay empty.
struct PasswordEntry {
  std::string home;
  std::string shell;
  std::string gecos;

  static std::optional<PasswordEntry> current();
};

}  // namespace quor
