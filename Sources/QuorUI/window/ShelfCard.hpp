#pragma once
#include <gtkmm/box.h>
#include <gtkmm/label.h>

#include <functional>
#include <memory>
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

  void setDetail(const std::string& detail) { detail_.set_text(detail); }
  // A pill among the controls shows its symbol alone while the name needs the room.
  void addControl(Gtk::Widget& control);
  Gtk::Label& name() { return name_; }
  Gtk::Label& detail() { return detail_; }
  Gtk::Box& controls() { return controls_; }
  void open() { onOpen_(); }

 private:
  void onReleased(int presses, double x, double y);
  void setControlForm(ControlForm form);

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
class ShelfRow : public Gtk::Box {
 public:
  explicit ShelfRow(const std::string& title);
  void clear();
  void add(Gtk::Widget& card) { cards_.append(card); }
  bool empty() const { return cards_.get_first_child() == nullptr; }
  EvenRow& cards() { return cards_; }

 private:
  SidewaysScroller scroller_;
  EvenRow cards_{ShelfCard::narrowest, ShelfCard::widest, 14};
  Bleed bleed_{scroller_, SidewaysScroller::cardRoom};
};

}  // namespace quor
