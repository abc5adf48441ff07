#pragma once
namespace quor {

// How the card grids split their width: as many columns of at least `minimumWidth` as fit with
// `spacing` between them, each as wide as the width allows up to `maximumWidth`. Columns at
// their widest start at the leading edge, as the page's heading does, and leave the rest of the
// width after them.
namespace CardColumns {

inline constexpr int minimumWidth = 340;
inline constexpr int maximumWidth = 520;
inline constexpr int spacing = 20;

struct Layout {
  int columns = 1;
  int cellWidth = 0;
  int gap = spacing;
  // Room before the first column.
  int inset = 0;
  // Leading edge of the cell in `column`.
  int cellX(int column) const { return inset + column * (cellWidth + gap); }
  bool operator==(const Layout&) const = default;
};

// The layout of `width` points; one column, as wide as there is room, below the minimum.
Layout of(int width);
// The same rule for a grid of other bounds (the AI page's agent tiles: 230 to 320, 14 apart).
Layout of(int width, int minimumWidth, int maximumWidth, int spacing);

}  // namespace CardColumns
}  // namespace quor
