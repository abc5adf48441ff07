#include "QuorGit/GitText.hpp"

#include <glib.h>


namespace quor::GitText {
namespace {

bool isBlank(gunichar c) { return g_unichar_isspace(c) || c == 0x85; }

}  // namespace

std::string trimmed(std::string_view text) {
  const char* begin = text.data();
  const char* end = text.data() + text.size();
  // Invalid bytes are never blank: g_utf8_get_char_validated answers a negative value for them.
  while (begin < end) {
    const gunichar c = g_utf8_get_char_validated(begin, end - begin);
    if (static_cast<gint32>(c) < 0 || !isBlank(c)) break;
    begin = g_utf8_next_char(begin);
  }
  while (end > begin) {
    const char* last = g_utf8_find_prev_char(begin, end);
    if (last == nullptr) last = begin;
    const gunichar c = g_utf8_get_char_validated(last, end - last);
    if (static_cast<gint32>(c) < 0 || !isBlank(c)) break;
    end = last;
  }
  return std::string(begin, end);
}

std::vector<std::string_view> nonEmptyPieces(std::string_view text, char separator) {
  std::vector<std::string_view> pieces;
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t stop = text.find(separator, start);
    if (stop == std::string_view::npos) stop = text.size();
    if (stop > start) pieces.push_back(text.substr(start, stop - start));
    start = stop + 1;
  }
  return pieces;
}

}  // namespace quor::GitText
