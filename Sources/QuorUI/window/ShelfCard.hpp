#pragma once
#include <gtkmm/box.h>
#include <gtkmm/label.h>

#include <functional>
#include <memory>

#include "QuorCore/projects/Project.hpp"
#include "QuorUI/design/CardSurface.hpp"
#include "QuorUI/design/IconTile.hpp"
#include "QuorUI/design/MotionBin.hpp"
#include "QuorUI/design/layout/SidewaysScroller.hpp"
#include "QuorUI/design/layout/WidthCap.hpp"
#include "QuorUI/design/layout/WrapRow.hpp"

namespace quor {

// One 340 px card of a home shelf: the project's tile, its name over one line of detail, then
// the card's own controls, which move under the name rather than cut it. A click elsewhere on
// the card runs `onOpen`; the controls keep their own clicks.
class ShelfCard : public MotionBin {
 public:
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
  // A long name never widens the card: its controls move under the name instead.
  WidthCap cappedCard_;
  Gtk::Box head_{Gtk::Orientation::HORIZONTAL, 12};
  IconTile tile_;
  Gtk::Box texts_{Gtk::Orientation::VERTICAL, 2};
  Gtk::Label name_;
  Gtk::Label detail_;
  Gtk::Box controls_{Gtk::Orientation::HORIZONTAL, 10};
  std::unique_ptr<WrapRow> row_;
};

// A home shelf's row of cards: a title over a sideways scrolling row without scroll bars.
// The row carries padding so a lifted card's shadow stays inside the viewport.
class ShelfRow : public Gtk::Box {
 public:
  explicit ShelfRow(const std::string& title);
  void clear();
  void add(Gtk::Widget& card) { cards_.append(card); }
  bool empty() const { return cards_.get_first_child() == nullptr; }
  Gtk::Box& cards() { return cards_; }

 private:
  SidewaysScroller scroller_;
  Gtk::Box cards_{Gtk::Orientation::HORIZONTAL, 14};
};

}  // namespace quor
