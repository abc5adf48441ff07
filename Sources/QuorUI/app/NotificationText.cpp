#include "QuorUI/app/NotificationText.hpp"

#include <glib.h>

#include "QuorKit/TextCut.hpp"
#include "QuorKit/Utf8.hpp"

namespace quor::NotificationText {

std::string body(std::string_view text, bool serverReadsMarkup) {
  std::string shown = lossyUTF8(text);
  if (const std::string start = prefixCharacters(shown, bodyCharacters); start.size() < shown.size())
    shown = start + "…";
  if (!serverReadsMarkup) return shown;
  gchar* escaped = g_markup_escape_text(shown.data(), static_cast<gssize>(shown.size()));
  std::string result(escaped);
  g_free(escaped);
  return result;
}

}  // namespace quor::NotificationText
