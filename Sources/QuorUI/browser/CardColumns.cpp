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
  // Columns at their widest leave their room at the trailing side: the first starts at the
  // page's edge, where its heading does. Only the few pixels narrower columns cannot share evenly
  // are shared on both sides.
  const int left = std::max(0, width - layout.columns * layout.cellWidth - spacing * (layout.columns - 1));
  layout.inset = layout.cellWidth == maximumWidth ? 0 : left / 2;
  return layout;
}

}  // namespace quor::CardColumns
