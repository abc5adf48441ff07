#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace quor {

// What a click on a notification may do. Any program on the session bus can activate the
// application's notification actions with any value, so the "Open in browser" button opens
// only a local server's address, rebuilt from its port, never the text it was handed.
namespace NotificationResponse {

// "http://localhost:<port>" for exactly that form with a port in 1...65535 (an optional
// trailing "/" allowed); none for anything else.
std::optional<std::string> browserAddress(std::string_view openURL);

}  // namespace NotificationResponse
}  // namespace quor
