#pragma once
#include <string>
#include <string_view>

namespace quor {

// Everything that turns names into shell lines. The quoting rule is the one used for every
// path and free text that goes into a shell line anywhere in the system.
struct CommandBuilder {
  // 'text', each ' inside written as '\''.
  static std::string quote(std::string_view text);
};

}  // namespace quor
