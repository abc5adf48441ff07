#pragma once
#include <gtkmm/box.h>
#include <gtkmm/label.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "QuorCore/projects/Project.hpp"
#include "QuorUI/design/CardSurface.hpp"
#include "QuorUI/design/IconTile.hpp"
#include "QuorUI/design/MotionBin.hpp"
#include "QuorUI/design/layout/Bleed.hpp"
#include "QuorUI/design/layout/EvenRow.hpp"
#include "QuorUI/design/layout/FittingRow.hpp"
#include "QuorUI/design/layout/SidewaysScroller.hpp"

namespace quor {

class Pill;

// One card of a home shelf: the project's tile, its name over one line of detail, then the
// card's own controls at its trailing end, where they stand whatever the name's length: a name
// or a detail too long for the card is cut, and whole on hover. A click elsewhere on the card
// runs `onOpen`; the controls keep their own clicks.
class ShelfCard : public MotionBin {
 public:
  // The card's width in a shelf, as its shelf shares the room (`EvenRow`).
  static constexpr int narrowest = 310;
  static constexpr int widest = 2 * narrowest;

  ShelfCard(const Project& project, std::function<void()> onOpen);

  const std::string& projectID() const { return projectID_; }

  // The line under the name, which the card also says after its name, unless its shelf has it
  // say more (`Spoken::describe`).
  void setDetail(const std::string& detail);
  // A pill among the controls shows its symbol alone while the name needs the room.
  void addControl(Gtk::Widget& control);
  Gtk::Label& name() { return name_; }
  Gtk::Label& detail() { return detail_; }
  Gtk::Box& controls() { return controls_; }
  void open() { onOpen_(); }

 private:
  void onReleased(double x, double y);
  void setControlForm(ControlForm form);

  std::string projectID_;
  std::function<void()> onOpen_;
  CardSurface card_;
  Gtk::Box row_{Gtk::Orientation::HORIZONTAL, 12};
  IconTile tile_;
  Gtk::Box texts_{Gtk::Orientation::VERTICAL, 2};
  Gtk::Label name_;
  Gtk::Label detail_;
  Gtk::Box controls_{Gtk::Orientation::HORIZONTAL, 10};
  std::vector<Pill*> pills_;
  std::unique_ptr<FittingRow> fitting_;
};

// A home shelf's row of cards: a title over a sideways scrolling row without scroll bars, whose
// cards share its width (`EvenRow`). The row carries padding so a lifted card's shadow stays
// inside the viewport.
//
// Its cards are made anew whenever what they show changes: `clear`, `add` each, then
// `settleFocus`. The keyboard focus on a card or on one of its controls stays on the same place
// of the same project's card; with that card gone it goes to the same place of its nearest
// neighbour in the row, and with no card left to the control after the row.
//
// Left and Right go along the row (`CardFocus`), never out of it; Up and Down leave it for what
// stands above and below it, which the page decides (`setLeave`).
class ShelfRow : public Gtk::Box {
 public:
  // Where the focus went as the cards were made anew.
  enum class Focus { elsewhere, stayed, movedOn };
  // Gives the focus to what stands below the row (`down`) or above it; false when nothing took it.
  using Leave = std::function<bool(bool down)>;

  explicit ShelfRow(const std::string& title);
  void setLeave(Leave leave) { leave_ = std::move(leave); }
  // Gives the focus to the first card, as a way into the row from above or below it.
  bool enter();
  void clear();
  void add(ShelfCard& card) { cards_.append(card); }
  Focus settleFocus();
  bool empty() const { return cards_.get_first_child() == nullptr; }
  EvenRow& cards() { return cards_; }

 protected:
  // The project whose card had the focus as the cards were cleared.
  const std::string& focusedProject() const { return focused_.project; }

 private:
  // The card that had the focus, its place in the row, and its control that had it, counted
  // from the card's end (an Open comes before a Stop once a port is known), none for the card.
  struct FocusPlace {
    std::string project;
    std::size_t card = 0;
    std::optional<std::size_t> fromEnd;
  };
  std::optional<FocusPlace> focusPlace();
  static bool focusOn(ShelfCard& card, std::optional<std::size_t> fromEnd);
  std::vector<ShelfCard*> shownCards();
  bool onKey(unsigned key, Gdk::ModifierType state);

  Leave leave_;
  std::optional<FocusPlace> pending_;
  FocusPlace focused_;
  SidewaysScroller scroller_;
  EvenRow cards_{ShelfCard::narrowest, ShelfCard::widest, 14};
  Bleed bleed_{scroller_, SidewaysScroller::cardRoom};
};

}  // namespace quor
