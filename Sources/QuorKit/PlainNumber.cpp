/*
 * Formats through std::to_chars, which takes no notice of the locale.
 */
#include "QuorKit/PlainNumber.hpp"

#include <array>
#include <charconv>

namespace quor {

std::string plainNumber(double value, int significantDigits) {
  std::array<char, 64> text{};
  const auto written = std::to_chars(text.data(), text.data() + text.size(), value, std::chars_format::general,
                                     significantDigits);
  // No NUL is written, so the end comes from written.ptr.
  return std::string(text.data(), written.ptr);
}

}  // namespace quor
