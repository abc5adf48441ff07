#pragma once
#include <cstddef>
#include <limits>
#include <string>
#include <string_view>

namespace quor {

// What a program wrote for a terminal, without the terminal's escape sequences, each taken out
// whole: control sequences (ESC "[" … a final byte, whatever their parameters or length),
// operating-system commands (ESC "]" … up to BEL or ST: a window title, a hyperlink, a
// clipboard write), the string commands DCS, SOS, PM and APC (up to ST), the short escapes
// (ESC, intermediate bytes, a final byte), and the 8-bit forms of the sequences that open with
// a C1 control. A sequence the text ends in goes with the rest of the text.
struct TerminalText {
  std::string text;
  // The text was read to its end: the result was not stopped at the limit.
  bool whole = true;
};

// At most about `limit` bytes of the result are made; the sequences are read whole whatever
// their length, so the text after a long one is still reached.
TerminalText withoutEscapeSequences(std::string_view text,
                                    std::size_t limit = std::numeric_limits<std::size_t>::max());

}  // namespace quor
