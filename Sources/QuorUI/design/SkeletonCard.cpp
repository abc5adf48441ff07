/*
 * Puts together a card of empty styled boxes: a tile, two text lines and a pill. The looks come
 * from the CSS classes; the code sets only sizes and places.
 */
#include "QuorUI/design/SkeletonCard.hpp"

namespace quor {
namespace {

// The box is managed, so the container it is appended to owns it.
Gtk::Widget& block(const char* cssClass, int width, int height) {
  auto* box = Gtk::make_managed<Gtk::Box>();
  box->add_css_class(cssClass);
  box->set_size_request(width, height);
  box->set_valign(Gtk::Align::CENTER);
  box->set_halign(Gtk::Align::START);
  return *box;
}

}  // namespace

SkeletonCard::SkeletonCard() : row_(Gtk::Orientation::HORIZONTAL, 14), lines_(Gtk::Orientation::VERTICAL, 8) {
  add_css_class("quor-skeleton");
  row_.set_margin(18);
  lines_.set_valign(Gtk::Align::CENTER);
  // The lines take the spare width, which pushes the pill to the card's end.
  lines_.set_hexpand(true);
  lines_.append(block("quor-skeleton-line", 150, 12));
  auto& dim = block("quor-skeleton-line", 100, 10);
  dim.add_css_class("dim");
  lines_.append(dim);
  row_.append(block("quor-skeleton-tile", 60, 60));
  row_.append(lines_);
  row_.append(block("quor-skeleton-pill", 90, 26));
  append(row_);
}

}  // namespace quor
