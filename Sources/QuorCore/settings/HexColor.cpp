/*
 * Parses hex text into three channels and derives from them the text form, luminance, contrast and
 * hash of a colour. The constructor reduces the text to one number and splits it into bytes, and
 * the rest works from those channels. Contrast builds on luminance, and the choice of text colour
 * builds on contrast.
 */
#include "QuorCore/settings/HexColor.hpp"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <optional>

namespace quor {
namespace {

// Hex digits only: a sign is no digit, so "+12" or "-0" is no colour.
std::optional<std::uint32_t> parseHex32(std::string_view text) {
  if (text.empty()) return std::nullopt;
  std::uint64_t value = 0;
  for (char c : text) {
    int digit;
    if (c >= '0' && c <= '9') digit = c - '0';
    else if (c >= 'a' && c <= 'f') digit = c - 'a' + 10;
    else if (c >= 'A' && c <= 'F') digit = c - 'A' + 10;
    else return std::nullopt;
    value = value * 16 + static_cast<std::uint64_t>(digit);
    // Checked after each digit, so the 64-bit value cannot overflow however long the text is, and
    // leading zeros do no harm.
    if (value > 0xFFFFFFFFull) return std::nullopt;
  }
  return static_cast<std::uint32_t>(value);
}

double channel(std::uint32_t value, int shift) { return static_cast<double>((value >> shift) & 0xFF) / 255.0; }

double linearised(double c) { return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); }

// Rounds rather than truncates, so a product just below a whole number still gives back its
// original byte.
int byteOf(double c) { return static_cast<int>(std::lround(c * 255.0)); }

}  // namespace

HexColor::HexColor(std::string_view hex) {
  const auto first = hex.find_first_not_of('#');
  hex = first == std::string_view::npos ? std::string_view{} : hex.substr(first, hex.find_last_not_of('#') - first + 1);
  // "#ff8000" gives 0xff8000: red 255/255, green 128/255, blue 0. Higher bits are ignored.
  const std::uint32_t value = parseHex32(hex).value_or(0);
  red_ = channel(value, 16);
  green_ = channel(value, 8);
  blue_ = channel(value, 0);
}

std::string HexColor::hexString() const {
  char text[16];
  std::snprintf(text, sizeof text, "#%02x%02x%02x", byteOf(red_), byteOf(green_), byteOf(blue_));
  return text;
}

double HexColor::luminance() const {
  return 0.2126 * linearised(red_) + 0.7152 * linearised(green_) + 0.0722 * linearised(blue_);
}

double HexColor::contrast(const HexColor& first, const HexColor& second) {
  const double a = first.luminance();
  const double b = second.luminance();
  const double lighter = a >= b ? a : b;
  const double darker = a >= b ? b : a;
  // The added 0.05 keeps the divisor above zero; white on black gives 1.05 / 0.05 = 21.
  return (lighter + 0.05) / (darker + 0.05);
}

HexColor HexColor::bestText(const HexColor& fill) {
  const HexColor white("#ffffff");
  const HexColor dark("#0b0d12");
  return contrast(white, fill) >= contrast(dark, fill) ? white : dark;
}

}  // namespace quor

std::size_t std::hash<quor::HexColor>::operator()(const quor::HexColor& color) const noexcept {
  // Channels are whole 255ths, so the 24-bit value identifies a colour exactly.
  const auto byte = [](double c) { return static_cast<std::size_t>(std::lround(c * 255.0)); };
  return std::hash<std::size_t>{}(byte(color.red()) << 16 | byte(color.green()) << 8 | byte(color.blue()));
}
