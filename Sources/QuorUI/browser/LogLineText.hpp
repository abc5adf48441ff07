#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace quor {

// How one log line reads in the log view: one line of readable text, whatever the service
// printed. The log itself keeps the line as it was, up to its own bound.
namespace LogLineText {

// Longer lines show their start and a note of how long they were: laying out megabytes of one
// line would stall the window for seconds.
constexpr std::size_t shownCharacters = 2000;

// Escape sequences go whole (colours, titles, hyperlinks, clipboard writes); a line redrawn
// with carriage returns (a progress bar) shows its last state; what is left is shown as
// `shownText` shows text (NUL as "␀", which the text view would drop a chunk for) and a
// paragraph separator as a space, where the text view would break the line; a line over
// `shownCharacters` ends with "… (line cut, N KB)".
std::string shown(std::string_view line);

}  // namespace LogLineText
}  // namespace quor
