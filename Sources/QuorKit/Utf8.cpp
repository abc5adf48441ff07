#include "QuorKit/Utf8.hpp"

#include <glib.h>

namespace quor {

std::string lossyUTF8(std::string_view bytes) {
  std::string text;
  text.reserve(bytes.size());
  while (!bytes.empty()) {
    const gchar* end = nullptr;
    if (g_utf8_validate_len(bytes.data(), bytes.size(), &end)) {
      text.append(bytes);
      break;
    }
    const std::size_t valid = static_cast<std::size_t>(end - bytes.data());
    text.append(bytes.substr(0, valid));
    // GLib stops at a NUL byte, which is valid UTF-8 and kept as it is.
    if (bytes[valid] == '\0') text.push_back('\0');
    else text.append("\xEF\xBF\xBD");
    // Skip the one bad byte; a following continuation byte is bad on its own and replaced too.
    bytes.remove_prefix(valid + 1);
  }
  return text;
}

}  // namespace quor
