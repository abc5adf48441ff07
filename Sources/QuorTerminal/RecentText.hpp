#pragma once
#include <cstddef>
#include <string>
#include <vector>

namespace quor {

// The text of a terminal's last rows, one line per row with its trailing blanks cut, and the
// number of the first of them. Rows are numbered from the terminal's first output on, so a row
// keeps its number while more follow and the oldest scroll out of reach.
struct RecentText {
  long firstRow = 0;
  std::vector<std::string> lines;

  // The rows to read for the last `wanted` rows of a terminal whose cursor is on row `cursorRow`
  // of a screen `screenRows` high: from far enough back that `wanted` rows are left once the
  // blank rows under the last output are cut, up to the last row the screen can hold. The
  // cursor is the one row number the terminal gives that counts from its first output, and it
  // is always on the screen, so the screen ends less than `screenRows` rows after it. Rows out
  // of reach (before the oldest kept, after the last made) read blank.
  struct Rows {
    long first = 0;
    long end = 0;
    bool operator==(const Rows&) const = default;
  };
  static Rows rowsToRead(long cursorRow, long screenRows, std::size_t wanted);

  // The text of `rows` read from row `firstRow` on: the blank rows after the last that is not
  // blank cut, then the last `wanted` rows of the rest, then the blank rows before the first
  // that is not, which leaves out the rows that were out of reach.
  static RecentText fromRows(long firstRow, std::vector<std::string> rows, std::size_t wanted);

  // How a copy of this text becomes `next` touching as little of it as it can, so a reader's
  // place in what did not change stays where it was: the first `dropped` lines went out of
  // reach, the `kept` lines after them are the same, and `added` replaces the rest.
  struct Change {
    std::size_t dropped = 0;
    std::size_t kept = 0;
    std::vector<std::string> added;
    bool operator==(const Change&) const = default;
  };
  Change changeTo(const RecentText& next) const;
};

}  // namespace quor
