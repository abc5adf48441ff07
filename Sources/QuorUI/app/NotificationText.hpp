#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace quor {

// What a notification body may carry: it often quotes a service's output, which can be of any
// length and hold anything.
namespace NotificationText {

// The longest body sent, in user-perceived characters; a longer one ends with "…".
constexpr std::size_t bodyCharacters = 300;

// The body as sent to a server: cut to `bodyCharacters`, shown as `shownText` shows text, and
// with `&`, `<` and `>` escaped when the server reads bodies as markup (it would render links
// and images from them).
std::string body(std::string_view text, bool serverReadsMarkup);

}  // namespace NotificationText
}  // namespace quor
