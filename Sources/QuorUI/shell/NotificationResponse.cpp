/*
 * Reads the port out of a localhost address and writes a new address from that number, so none of
 * the caller's text is passed on.
 */
#include "QuorUI/shell/NotificationResponse.hpp"

#include <algorithm>
#include <cctype>

namespace quor::NotificationResponse {

std::optional<std::string> browserAddress(std::string_view openURL) {
  constexpr std::string_view prefix = "http://localhost:";
  if (!openURL.starts_with(prefix)) return std::nullopt;
  auto digits = openURL.substr(prefix.size());
  if (digits.ends_with('/')) digits.remove_suffix(1);
  const bool allDigits =
      std::all_of(digits.begin(), digits.end(), [](unsigned char c) { return std::isdigit(c) != 0; });
  // Five digits at most keep `stoi` within range: "99999" parses and then fails the port check,
  // while "00080" comes back as port 80.
  if (digits.empty() || digits.size() > 5 || !allDigits) return std::nullopt;
  const int port = std::stoi(std::string(digits));
  if (port < 1 || port > 65535) return std::nullopt;
  return std::string(prefix) + std::to_string(port);
}

}  // namespace quor::NotificationResponse
