/*
 * Builds a vertical box that takes its look from the `quor-card` style class.
 */
#include "QuorUI/design/CardSurface.hpp"

namespace quor {

CardSurface::CardSurface() : Gtk::Box(Gtk::Orientation::VERTICAL) { add_css_class("quor-card"); }

CardSurface::CardSurface(Gtk::Widget& content) : CardSurface() { append(content); }

}  // namespace quor
