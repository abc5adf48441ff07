#include <gtest/gtest.h>

#include <gdk/gdkkeysyms.h>

#include "QuorUI/browser/GridKeys.hpp"

namespace quor {
namespace {

using Move = GridKeys::Move;

// Thirty cards, three to a row (rows 0 to 9), four rows to a screen.
TEST(GridKeys, TheKeysGoToTheCardInTheSameColumnOrToTheGridsEnds) {
  struct Case {
    Move move;
    std::size_t from;
    std::optional<std::size_t> to;
  };
  const Case cases[] = {
      {Move::down, 1, 4},       // the card below
      {Move::down, 25, 28},     //
      {Move::down, 28, 28},     // the last row: it stays
      {Move::up, 4, 1},         // the card above
      {Move::up, 1, {}},        // the first row: the page above takes the key
      {Move::pageDown, 1, 13},  // four rows down
      {Move::pageDown, 22, 28}, // as far as the last row
      {Move::pageDown, 29, 29}, //
      {Move::pageUp, 28, 16},   // four rows up
      {Move::pageUp, 7, 1},     // as far as the first row
      {Move::pageUp, 2, {}},    // from the first row: the page above
      {Move::first, 17, 0},     //
      {Move::last, 4, 29},      //
      {Move::last, 29, 29},     //
      {Move::next, 4, 5},       // the card after
      {Move::next, 5, 6},       // row after row
      {Move::next, 29, 29},     // the last card: it stays
      {Move::previous, 6, 5},   // the card before, row before row
      {Move::previous, 0, 0},   // the first card: it stays
  };
  for (const Case& each : cases)
    EXPECT_EQ(GridKeys::target(each.move, each.from, 30, 3, 4), each.to)
        << static_cast<int>(each.move) << " from " << each.from;
}

TEST(GridKeys, DownToAShorterLastRowGoesToItsLastCard) {
  // Eight cards, three to a row: the last row holds 6 and 7.
  EXPECT_EQ(GridKeys::target(Move::down, 5, 8, 3, 4), 7u);
  EXPECT_EQ(GridKeys::target(Move::pageDown, 2, 8, 3, 4), 7u);
  EXPECT_EQ(GridKeys::target(Move::down, 4, 8, 3, 4), 7u);
  EXPECT_EQ(GridKeys::target(Move::down, 3, 8, 3, 4), 6u);
  // One column, and no cards at all.
  EXPECT_EQ(GridKeys::target(Move::down, 0, 8, 1, 4), 1u);
  EXPECT_EQ(GridKeys::target(Move::last, 0, 0, 3, 4), std::nullopt);
}

TEST(GridKeys, OnlyTheGridsKeysMove) {
  EXPECT_EQ(GridKeys::moveOf(GDK_KEY_Down), Move::down);
  EXPECT_EQ(GridKeys::moveOf(GDK_KEY_KP_Up), Move::up);
  EXPECT_EQ(GridKeys::moveOf(GDK_KEY_Page_Down), Move::pageDown);
  EXPECT_EQ(GridKeys::moveOf(GDK_KEY_KP_Page_Up), Move::pageUp);
  EXPECT_EQ(GridKeys::moveOf(GDK_KEY_Home), Move::first);
  EXPECT_EQ(GridKeys::moveOf(GDK_KEY_End), Move::last);
  // Left and Right go through a card's own controls first (`sidewaysOf`); Tab is the window's.
  EXPECT_EQ(GridKeys::moveOf(GDK_KEY_Left), std::nullopt);
  EXPECT_EQ(GridKeys::moveOf(GDK_KEY_Tab), std::nullopt);
}

TEST(GridKeys, LeftGoesBackAndRightForward) {
  EXPECT_EQ(GridKeys::sidewaysOf(GDK_KEY_Left), Move::previous);
  EXPECT_EQ(GridKeys::sidewaysOf(GDK_KEY_KP_Left), Move::previous);
  EXPECT_EQ(GridKeys::sidewaysOf(GDK_KEY_Right), Move::next);
  EXPECT_EQ(GridKeys::sidewaysOf(GDK_KEY_KP_Right), Move::next);
  EXPECT_EQ(GridKeys::sidewaysOf(GDK_KEY_Up), std::nullopt);
  EXPECT_EQ(GridKeys::sidewaysOf(GDK_KEY_Tab), std::nullopt);
}

}  // namespace
}  // namespace quor
