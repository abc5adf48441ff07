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
