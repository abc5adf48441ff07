/*
 * Builds a single-quoted shell word, inside which a POSIX shell expands nothing.
 */
#include "QuorCore/CommandBuilder.hpp"

namespace quor {

std::string CommandBuilder::quote(std::string_view text) {
  std::string quoted = "'";
  for (char c : text) {
    if (c == '\'') quoted += "'\\''";
    else quoted += c;
  }
  quoted += '\'';
  return quoted;
}

}  // namespace quor
