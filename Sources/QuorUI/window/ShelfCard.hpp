#pragma once
#include <gtkmm/box.h>
#include <gtkmm/label.h>

#include <functional>

#include "QuorCore/projects/Project.hpp"
#include "QuorUI/design/CardSurface.hpp"
#include "QuorUI/design/IconTile.hpp"
#include "QuorUI/design/MotionBin.hpp"
#include "QuorUI/design/layout/Bleed.hpp"
#include "QuorUI/design/layout/EvenRow.hpp"
#include "QuorUI/design/layout/SidewaysScroller.hpp"

namespace quor {

// One card of a home shelf: the project's tile and its name over its detail, and under them, at
// the card's trailing edge, the card's own controls, which stand there whatever the name's
// length (a name too long for the card is cut, and whole on hover). A click elsewhere on the
// card runs `onOpen`; the controls keep their own clicks.
class ShelfCard : public MotionBin {
 public:
  // The card's width in a shelf, as its shelf shares the room (`EvenRow`).
  static constexpr int narrowest = 300;
  static constexpr int widest = 2 * narrowest;

  ShelfCard(const Project& project, std::function<void()> onOpen);

  void setDetail(const std::string& detail) { detail_.set_text(detail); }
  void setDetailWraps(bool wraps);
  void addControl(Gtk::Widget& control) { controls_.append(control); }
  Gtk::Label& name() { return name_; }
  Gtk::Label& detail() { return detail_; }
  Gtk::Box& controls() { return controls_; }
  void open() { onOpen_(); }

 private:
  void onReleased(int presses, double x, double y);

  std::function<void()> onOpen_;
  CardSurface card_;
  Gtk::Box column_{Gtk::Orientation::VERTICAL, 10};
  Gtk::Box head_{Gtk::Orientation::HORIZONTAL, 12};
  IconTile tile_;
  Gtk::Box texts_{Gtk::Orientation::VERTICAL, 2};
  Gtk::Label name_;
  Gtk::Label detail_;
  Gtk::Box controls_{Gtk::Orientation::HORIZONTAL, 10};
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
