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

}  // namespace quor::CardColumns
