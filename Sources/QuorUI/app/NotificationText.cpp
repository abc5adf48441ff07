/*
 * Cuts the text first and escapes it last, so an entity such as `&amp;` is never cut in half.
 */
#include "QuorUI/app/NotificationText.hpp"

#include <glib.h>

#include "QuorKit/TextCut.hpp"

namespace quor::NotificationText {

std::string body(std::string_view text, bool serverReadsMarkup) {
  const std::string start = prefixCharacters(text, bodyCharacters);
  std::string shown = shownText(start);
  // Compares with the uncleaned `start`, since `shownText` may change the length.
  if (start.size() < text.size()) shown += "…";
  if (!serverReadsMarkup) return shown;
  gchar* escaped = g_markup_escape_text(shown.data(), static_cast<gssize>(shown.size()));
  std::string result(escaped);
  g_free(escaped);
  return result;
}

}  // namespace quor::NotificationText
