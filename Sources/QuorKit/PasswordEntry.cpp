#include "QuorKit/PasswordEntry.hpp"

#include <pwd.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

namespace quor {

std::optional<PasswordEntry> PasswordEntry::current() {
  // glibc suggests 1024 bytes, which a long GECOS field or a directory service's entry can
  // exceed; the buffer grows until the entry fits instead of losing it to ERANGE.
  constexpr std::size_t largest = std::size_t{1} << 20;
  const long suggested = sysconf(_SC_GETPW_R_SIZE_MAX);
  std::vector<char> buffer(suggested > 0 ? static_cast<std::size_t>(suggested) : 16384);
  passwd entry{};
  passwd* found = nullptr;
  for (;;) {
    const int error = getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found);
    if (error == EINTR) continue;
    if (error == ERANGE && buffer.size() < largest) {
      buffer.resize(buffer.size() * 2);
      continue;
    }
    if (error != 0 || found == nullptr) return std::nullopt;
    break;
  }
  auto text = [](const char* field) { return field != nullptr ? std::string(field) : std::string(); };
  return PasswordEntry{text(found->pw_dir), text(found->pw_shell), text(found->pw_gecos)};
}

}  // namespace quor
