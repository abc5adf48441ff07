#pragma once
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace quor {

// An opaque sRGB colour made from hex text, with the WCAG 2 contrast arithmetic the interface
// uses to pick text colours. Every channel is a whole number of 255ths in 0...1; text that
// does not parse gives black, so making one never fails.
class HexColor {
 public:
  // "#" characters are removed from both ends only; the rest must be hex digits alone (no sign)
  // of an unsigned 32-bit number, of which the low 24 bits are red, green and blue.
  explicit HexColor(std::string_view hex);

  double red() const { return red_; }
  double green() const { return green_; }
  double blue() const { return blue_; }

  // "#" and six lower-case hex digits.
  std::string hexString() const;
  // Relative luminance, 0...1.
  double luminance() const;

  // Contrast ratio 1...21, the same in either argument order.
  static double contrast(const HexColor& first, const HexColor& second);
  // White or #0b0d12, whichever stands out more on `fill`; white on a tie.
  static HexColor bestText(const HexColor& fill);

  bool operator==(const HexColor&) const = default;

 private:
  double red_;
  double green_;
  double blue_;
};

}  // namespace quor

template <>
struct std::hash<quor::HexColor> {
  std::size_t operator()(const quor::HexColor& color) const noexcept;
};
