#include "QuorTerminal/RecentText.hpp"

#include <algorithm>

namespace quor {

RecentText::Change RecentText::changeTo(const RecentText& next) const {
  const auto count = static_cast<long>(lines.size());
  // A terminal reset numbers its rows anew: nothing of the old text is where it was.
  if (next.firstRow < firstRow || next.firstRow > firstRow + count) return {lines.size(), 0, next.lines};
  const auto dropped = static_cast<std::size_t>(next.firstRow - firstRow);
  const auto left = lines.begin() + static_cast<std::ptrdiff_t>(dropped);
  const auto same = std::mismatch(left, lines.end(), next.lines.begin(), next.lines.end());
  const auto kept = static_cast<std::size_t>(same.first - left);
  return {dropped, kept, std::vector<std::string>(same.second, next.lines.end())};
}

}  // namespace quor
