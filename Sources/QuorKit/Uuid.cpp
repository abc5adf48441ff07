/*
 * Makes and checks UUIDs with GLib, passing both results through one upper-casing step.
 */
#include "QuorKit/Uuid.hpp"

#include <glib.h>

#include <algorithm>

namespace quor::Uuid {
namespace {

std::string upper(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](char c) { return static_cast<char>(g_ascii_toupper(c)); });
  return text;
}

}  // namespace

std::string random() {
  gchar* text = g_uuid_string_random();
  std::string result = upper(text);
  g_free(text);
  return result;
}

std::optional<std::string> canonical(std::string_view text) {
  const std::string copy(text);
  // GLib reads only up to a NUL, so the size check also refuses a valid UUID followed by a NUL and
  // more bytes.
  if (copy.size() != 36 || !g_uuid_string_is_valid(copy.c_str())) return std::nullopt;
  return upper(copy);
}

}  // namespace quor::Uuid
