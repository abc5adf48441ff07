#include "QuorUI/browser/CardColumns.hpp"

#include <algorithm>

namespace quor::CardColumns {

Layout of(int width) { return of(width, minimumWidth, maximumWidth, spacing); }

Layout of(int width, int minimumWidth, int maximumWidth, int spacing) {
  width = std::max(width, 0);
  Layout layout;
  layout.columns = std::max(1, (width + spacing) / (minimumWidth + spacing));
  layout.cellWidth = std::min(maximumWidth, (width - spacing * (layout.columns - 1)) / layout.columns);
  layout.gap = spacing;
  layout.inset = std::max(0, (width - layout.columns * layout.cellWidth - spacing * (layout.columns - 1)) / 2);
  return layout;
}

}  // namespace quor::CardColumns
