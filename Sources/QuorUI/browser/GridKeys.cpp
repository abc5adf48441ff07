/*
 * Turns key presses into moves and moves into cell numbers, with no widget involved. A key is
 * first mapped to a move, then `target` works out the destination from row arithmetic on a grid
 * filled row by row, whose last row may be short.
 */
#include "QuorUI/browser/GridKeys.hpp"

#include <gdk/gdkkeysyms.h>

#include <algorithm>

namespace quor::GridKeys {

bool pressedAlone(Gdk::ModifierType state) {
  // Caps Lock and Num Lock are left out of the mask, so the keys work while either is on.
  const auto modifiers = Gdk::ModifierType::SHIFT_MASK | Gdk::ModifierType::CONTROL_MASK | Gdk::ModifierType::ALT_MASK |
                         Gdk::ModifierType::SUPER_MASK | Gdk::ModifierType::META_MASK;
  return (state & modifiers) == Gdk::ModifierType{};
}

std::optional<Move> moveOf(unsigned keyval) {
  switch (keyval) {
    case GDK_KEY_Up:
    case GDK_KEY_KP_Up: return Move::up;
    case GDK_KEY_Down:
    case GDK_KEY_KP_Down: return Move::down;
    case GDK_KEY_Page_Up:
    case GDK_KEY_KP_Page_Up: return Move::pageUp;
    case GDK_KEY_Page_Down:
    case GDK_KEY_KP_Page_Down: return Move::pageDown;
    case GDK_KEY_Home:
    case GDK_KEY_KP_Home: return Move::first;
    case GDK_KEY_End:
    case GDK_KEY_KP_End: return Move::last;
    default: return std::nullopt;
  }
}

std::optional<Move> sidewaysOf(unsigned keyval) {
  switch (keyval) {
    case GDK_KEY_Left:
    case GDK_KEY_KP_Left: return Move::previous;
    case GDK_KEY_Right:
    case GDK_KEY_KP_Right: return Move::next;
    default: return std::nullopt;
  }
}

std::optional<std::size_t> target(Move move, std::size_t cell, std::size_t cells, std::size_t columns,
                                  std::size_t pageRows) {
  if (cells == 0 || cell >= cells) return std::nullopt;
  // Guards the divisions below against zero columns.
  columns = std::max<std::size_t>(columns, 1);
  const std::size_t row = cell / columns;
  const std::size_t lastRow = (cells - 1) / columns;
  const auto upBy = [&](std::size_t rows) -> std::optional<std::size_t> {
    if (row == 0) return std::nullopt;
    // A jump past the top stops in the first row, same column: with 4 columns, five rows up from
    // cell 9 gives 9 - 4 * 2 = 1.
    return cell - columns * std::min(rows, row);
  };
  const auto downBy = [&](std::size_t rows) {
    // With 10 cells in 4 columns, Down from cell 7 aims at 11 and is held to 9, the last cell. In
    // the last row the step is zero rows, so the cell stays.
    return std::min(cell + columns * std::min(rows, lastRow - row), cells - 1);
  };
  switch (move) {
    case Move::up: return upBy(1);
    case Move::pageUp: return upBy(std::max<std::size_t>(pageRows, 1));
    case Move::down: return downBy(1);
    case Move::pageDown: return downBy(std::max<std::size_t>(pageRows, 1));
    case Move::previous: return cell == 0 ? 0 : cell - 1;
    case Move::next: return std::min(cell + 1, cells - 1);
    case Move::first: return 0;
    case Move::last: return cells - 1;
  }
  return std::nullopt;
}

}  // namespace quor::GridKeys
