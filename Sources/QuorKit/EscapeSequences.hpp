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

// What a terminal draws of one line of text without escape sequences: a backspace steps back over
// one character, which what follows writes over ("safe", four backspaces, "evil" draws "evil"),
// and the other C0 controls (NUL, BEL, …) and DEL draw nothing; tabs stay. A carriage return is
// the caller's, which knows where its line ends.
std::string withControlsApplied(std::string_view line);

// The same for text that comes in pieces (a line longer than any one piece a reader keeps): a
// sequence begun in one piece goes on in the next, however many pieces it spans, while only
// where the reading stands is kept, never the sequence's bytes.
class EscapeSequenceFilter {
 public:
  // Appends what `piece` holds besides escape sequences to `text`, stopping, outside a sequence,
  // once `text` holds `limit` bytes; answers how many bytes of `piece` it read.
  std::size_t feed(std::string_view piece, std::string& text,
                   std::size_t limit = std::numeric_limits<std::size_t>::max());
  // The text has ended (its line did): a sequence left open goes with it, and the next piece
  // starts outside any.
  void finish(std::string& text);

 private:
  enum class State {
    text,
    escape,                 // after ESC
    c1,                     // after the first byte of a two-byte C1 control, which may open a sequence
    shortEscape,            // after ESC and an intermediate byte
    controlParameters,      // a control sequence's parameters
    controlIntermediates,   // a control sequence's intermediate bytes
    string,                 // an operating-system or string command's text
    stringEscape,           // after ESC inside it, which may end it
    stringC1,               // after the first byte of a C1 control inside it, which may end it
  };

  // Reads one byte in a sequence, or at its edge; false when the byte ended the sequence
  // without belonging to it, to be read again as text.
  bool readInSequence(unsigned char byte, std::string& text);

  State state_ = State::text;
};

}  // namespace quor
