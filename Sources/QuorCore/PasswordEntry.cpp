/*
 * Looks up the user the process runs as in the password database.
 */
#include "QuorCore/PasswordEntry.hpp"

#include <pwd.h>
#include <unistd.h>

#include <vector>

namespace quor {

std::optional<PasswordEntry> PasswordEntry::current() {
  long size = sysconf(_SC_GETPW_R_SIZE_MAX);
  std::vector<char> buffer(size > 0 ? static_cast<std::size_t>(size) : 16384);
  passwd entry{};
  passwd* found = nullptr;
  if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || found == nullptr)
    return std::nullopt;
  // The fields point into the local buffer, so they are copied into strings before it goes; a null
  // field becomes an empty string.
  auto text = [](const char* field) { return field != nullptr ? std::string(field) : std::string(); };
  return PasswordEntry{text(found->pw_dir), text(found->pw_shell), text(found->pw_gecos)};
}

}  // namespace quor
