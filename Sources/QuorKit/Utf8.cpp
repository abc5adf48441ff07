#include "QuorKit/Utf8.hpp"

#include <glib.h>

#include <cstdint>
#include <cstring>

namespace quor {
namespace {

constexpr std::uint64_t inEachByte(std::uint8_t byte) { return 0x0101010101010101ULL * byte; }

// No byte is NUL and none has its top bit set: a NUL byte borrows in the subtraction, and only
// it or a byte from 0x80 on sets a top bit there.
bool isASCIIWithoutNUL(std::string_view bytes) {
  std::uint64_t topBits = 0;
  std::size_t at = 0;
  for (; at + 8 <= bytes.size(); at += 8) {
    std::uint64_t word;
    std::memcpy(&word, bytes.data() + at, sizeof word);
    topBits |= (word - inEachByte(1)) | word;
  }
  for (; at < bytes.size(); ++at) {
    const auto byte = static_cast<std::uint8_t>(bytes[at]);
    if (byte == 0 || byte >= 0x80) return false;
  }
  return (topBits & inEachByte(0x80)) == 0;
}

}  // namespace

bool isUTF8WithoutNUL(std::string_view bytes) {
  return isASCIIWithoutNUL(bytes) || g_utf8_validate_len(bytes.data(), static_cast<gssize>(bytes.size()), nullptr);
}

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
