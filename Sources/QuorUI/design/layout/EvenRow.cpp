#include "QuorUI/design/layout/EvenRow.hpp"

#include <algorithm>

#include "QuorUI/design/layout/Children.hpp"

namespace quor {

EvenRow::EvenRow(int minimum, int maximum, int spacing)
    : Glib::ObjectBase("QuorEvenRow"), minimum_(minimum), maximum_(maximum), spacing_(spacing) {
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

// No card is narrower than its own minimum either.
int EvenRow::widthOfEach(int rowWidth) const {
  int widest = minimum_;
  for (auto* card = get_first_child(); card; card = card->get_next_sibling()) {
    int least = 0, natural = 0, ignored = 0;
    card->measure(Gtk::Orientation::HORIZONTAL, -1, least, natural, ignored, ignored);
    widest = std::max(widest, least);
  }
  return cardWidth(rowWidth, count(), widest, maximum_, spacing_);
}

Gtk::SizeRequestMode EvenRow::get_request_mode_vfunc() const { return Gtk::SizeRequestMode::HEIGHT_FOR_WIDTH; }

void EvenRow::measure_vfunc(Gtk::Orientation orientation, int forSize, int& minimum, int& natural,
                            int& minimumBaseline, int& naturalBaseline) const {
  minimumBaseline = naturalBaseline = -1;
  const int cards = count();
  if (orientation == Gtk::Orientation::HORIZONTAL) {
    minimum = natural = cards == 0 ? 0 : widthOfEach(0) * cards + spacing_ * (cards - 1);
    return;
  }
  // With no width given (a row that scrolls sideways asks so), the cards are at their narrowest,
  // where they are tallest.
  const int width = widthOfEach(forSize < 0 ? 0 : forSize);
  minimum = natural = 0;
  for (auto* card = get_first_child(); card; card = card->get_next_sibling()) {
    int least = 0, wanted = 0, ignored = 0;
    card->measure(Gtk::Orientation::VERTICAL, width, least, wanted, ignored, ignored);
    minimum = std::max(minimum, least);
    natural = std::max(natural, wanted);
  }
}

void EvenRow::size_allocate_vfunc(int width, int height, int baseline) {
  const int each = widthOfEach(width);
  const int cards = count();
  // The pixels an even share leaves over go one to a card, so that cards that fill the row end
  // exactly at its end.
  const int used = each * cards + spacing_ * (cards - 1);
  int over = each < maximum_ ? std::clamp(width - used, 0, cards) : 0;
  const bool rightToLeft = get_direction() == Gtk::TextDirection::RTL;
  int x = 0;
  for (auto* card = get_first_child(); card; card = card->get_next_sibling()) {
    const int cardWidth = each + (over-- > 0 ? 1 : 0);
    const int left = rightToLeft ? width - x - cardWidth : x;
    card->size_allocate(Gtk::Allocation(left, 0, cardWidth, height), -1);
    x += cardWidth + spacing_;
  }
}

}  // namespace quor
