#pragma once
#include <gdkmm/enums.h>

#include <cstddef>
#include <optional>
#include <vector>

namespace quor {

// Where the keys that move through a grid of cards take the focus, as in GTK's own grids: Up and
// Down to the card in the same column of the row above or below (the last card where the row
// below ends before that column), the Page keys as many rows further as a screen shows, Home and
// End to the first and the last card, Left and Right to the card before and after, row after
// row.
namespace GridKeys {

enum class Move { up, down, pageUp, pageDown, first, last, previous, next };

// Whether a key came alone: without Shift, Ctrl, Alt, Super or Meta (the locks aside). The moves
// below are those of keys pressed alone.
bool pressedAlone(Gdk::ModifierType state);

// The move of a key pressed without modifiers that goes from card to card wherever the focus is
// in a card; none for any other key.
std::optional<Move> moveOf(unsigned keyval);
// Left and Right (`previous`, `next`), which go first through the controls of the card that holds
// the focus, from one of them (`CardFocus::stepWithin`); none for any other key.
std::optional<Move> sidewaysOf(unsigned keyval);

// The cell the focus goes to from `cell` of `cells`, laid out `columns` to a row; `cell` itself
// where the grid ends that way, none where the page around the grid takes the key (Up and Page
// Up from the first row, into what stands above it).
std::optional<std::size_t> target(Move move, std::size_t cell, std::size_t cells, std::size_t columns,
                                  std::size_t pageRows);

// Gives the focus to the item a sideways `move` reaches from `at` in one row of `items`; the
// row's end keeps it where it is.
template <typename Item>
void focusAlongRow(Move move, const std::vector<Item*>& items, std::size_t at) {
  const auto to = target(move, at, items.size(), items.size(), 1);
  if (to && *to != at) items[*to]->grab_focus();
}

}  // namespace GridKeys
}  // namespace quor
