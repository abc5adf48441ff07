/*
 * Works out which terminal rows to read, trims what was read to the wanted text, and compares two
 * such texts. The row number of the first line ties the steps together, so it moves along whenever
 * leading rows are cut.
 */
#include "QuorTerminal/RecentText.hpp"

#include <algorithm>

namespace quor {

RecentText::Rows RecentText::rowsToRead(long cursorRow, long screenRows, std::size_t wanted) {
  // With the cursor on row 100, 24 screen rows and 50 wanted, this reads rows 50 up to but not
  // including 124.
  const long end = cursorRow + std::max(screenRows, 1L);
  return {std::max(0L, end - static_cast<long>(wanted) - screenRows), end};
}

RecentText RecentText::fromRows(long firstRow, std::vector<std::string> rows, std::size_t wanted) {
  const auto blank = [](const std::string& row) { return row.empty(); };
  const auto last = std::find_if_not(rows.rbegin(), rows.rend(), blank);
  // If every row is blank, `last.base()` is the beginning and everything goes.
  rows.erase(last.base(), rows.end());
  const std::size_t beyond = rows.size() > wanted ? rows.size() - wanted : 0;
  const auto first = std::find_if_not(rows.begin() + static_cast<std::ptrdiff_t>(beyond), rows.end(), blank);
  const auto skipped = first - rows.begin();
  rows.erase(rows.begin(), first);
  return {firstRow + skipped, std::move(rows)};
}

RecentText::Change RecentText::changeTo(const RecentText& next) const {
  const auto count = static_cast<long>(lines.size());
  // A terminal reset numbers its rows anew: nothing of the old text is where it was.
  if (next.firstRow < firstRow || next.firstRow > firstRow + count) return {lines.size(), 0, next.lines};
  // Old rows 10 to 12 `a b c` against `b x` from row 11 give dropped 1, kept 1, added `x`.
  const auto dropped = static_cast<std::size_t>(next.firstRow - firstRow);
  const auto left = lines.begin() + static_cast<std::ptrdiff_t>(dropped);
  const auto same = std::mismatch(left, lines.end(), next.lines.begin(), next.lines.end());
  const auto kept = static_cast<std::size_t>(same.first - left);
  return {dropped, kept, std::vector<std::string>(same.second, next.lines.end())};
}

}  // namespace quor
