#include "QuorUI/browser/CardColumns.hpp"

#include <algorithm>

namespace quor::CardColumns {

Layout of(int width) {
  width = std::max(width, 0);
  Layout layout;
  layout.columns = std::max(1, (width + spacing) / (minimumWidth + spacing));
  layout.cellWidth = std::min(maximumWidth, (width - spacing * (layout.columns - 1)) / layout.columns);
  return layout;
}

std::size_t rowCount(std::size_t cells, int columns) {
  const auto perRow = static_cast<std::size_t>(std::max(columns, 1));
  return (cells + perRow - 1) / perRow;
}

}  // namespace quor::CardColumns
