#include "QuorUI/design/layout/EvenRow.hpp"

#include <algorithm>

#include "QuorUI/design/layout/Children.hpp"

namespace quor {

EvenRow::EvenRow(int minimum, int maximum, int spacing, Overflow overflow)
    : Glib::ObjectBase("QuorEvenRow"), minimum_(minimum), maximum_(maximum), spacing_(spacing), overflow_(overflow) {
  // A managed row is disposed before its C++ side goes: it lets go of its cards then.
  signal_destroy().connect(sigc::mem_fun(*this, &EvenRow::letGo));
}

EvenRow::~EvenRow() { letGo(); }

void EvenRow::letGo() { unparentChildren(*this); }

void EvenRow::append(Gtk::Widget& card) {
  card.set_parent(*this);
  queue_resize();
}

void EvenRow::remove(Gtk::Widget& card) {
  card.unparent();
  queue_resize();
}

int EvenRow::cardWidth(int rowWidth, int count, int minimum, int maximum, int spacing) {
  if (count <= 0) return minimum;
  const int shared = (rowWidth - spacing * (count - 1)) / count;
  return std::clamp(shared, minimum, std::max(minimum, maximum));
}

int EvenRow::count() const {
  int cards = 0;
  for (auto* card = get_first_child(); card; card = card->get_next_sibling()) ++cards;
  return cards;
}

int EvenRow::narrowestCard() const {
  int widest = minimum_;
  for (auto* card = get_first_child(); card; card = card->get_next_sibling()) {
    int least = 0, natural = 0, ignored = 0;
    card->measure(Gtk::Orientation::HORIZONTAL, -1, least, natural, ignored, ignored);
    widest = std::max(widest, least);
  }
  return widest;
}

int EvenRow::perLine(int rowWidth) const {
  const int cards = count();
  if (overflow_ == Overflow::scroll || cards == 0) return cards;
  return std::clamp((rowWidth + spacing_) / (narrowestCard() + spacing_), 1, cards);
}

int EvenRow::widthOfEach(int rowWidth) const {
  return cardWidth(rowWidth, perLine(rowWidth), narrowestCard(), maximum_, spacing_);
}

Gtk::SizeRequestMode EvenRow::get_request_mode_vfunc() const { return Gtk::SizeRequestMode::HEIGHT_FOR_WIDTH; }

void EvenRow::measure_vfunc(Gtk::Orientation orientation, int forSize, int& minimum, int& natural,
                            int& minimumBaseline, int& naturalBaseline) const {
  minimumBaseline = naturalBaseline = -1;
  const int cards = count();
  if (orientation == Gtk::Orientation::HORIZONTAL) {
    const int narrowest = cards == 0 ? 0 : narrowestCard();
    natural = cards == 0 ? 0 : narrowest * cards + spacing_ * (cards - 1);
    minimum = overflow_ == Overflow::wrap ? narrowest : natural;
    return;
  }
  // With no width given (a row that scrolls sideways asks so), the cards are at their narrowest,
  // where they are tallest, and a row that wraps holds one to a line.
  const int width = forSize < 0 ? 0 : forSize;
  const int each = widthOfEach(width);
  int tallest = 0, tallestNatural = 0;
  for (auto* card = get_first_child(); card; card = card->get_next_sibling()) {
    int least = 0, wanted = 0, ignored = 0;
    card->measure(Gtk::Orientation::VERTICAL, each, least, wanted, ignored, ignored);
    tallest = std::max(tallest, least);
    tallestNatural = std::max(tallestNatural, wanted);
  }
  const int per = perLine(width);
  const int lines = per == 0 ? 0 : (cards + per - 1) / per;
  const int gaps = std::max(0, lines - 1) * spacing_;
  minimum = tallest * lines + gaps;
  natural = tallestNatural * lines + gaps;
}

void EvenRow::size_allocate_vfunc(int width, int height, int baseline) {
  const int each = widthOfEach(width);
  const int per = perLine(width);
  const int cards = count();
  if (per == 0) return;
  const int lines = (cards + per - 1) / per;
  const int lineHeight = (height - spacing_ * (lines - 1)) / lines;
  // The pixels an even share leaves over go one to a card of each line, so that cards that
  // fill a line end exactly at its end, and cards under one another stand at one edge.
  const int used = each * per + spacing_ * (per - 1);
  const int over = each < maximum_ ? std::clamp(width - used, 0, per) : 0;
  const bool rightToLeft = get_direction() == Gtk::TextDirection::RTL;
  int index = 0, x = 0;
  for (auto* card = get_first_child(); card; card = card->get_next_sibling(), ++index) {
    const int column = index % per;
    if (column == 0) x = 0;
    const int cardWidth = each + (column < over ? 1 : 0);
    const int left = rightToLeft ? width - x - cardWidth : x;
    const int top = (index / per) * (lineHeight + spacing_);
    card->size_allocate(Gtk::Allocation(left, top, cardWidth, lineHeight), -1);
    x += cardWidth + spacing_;
  }
}

}  // namespace quor
