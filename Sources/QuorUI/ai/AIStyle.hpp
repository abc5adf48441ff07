#pragma once
#include <gdkmm/rgba.h>
#include <gtkmm/box.h>
#include <gtkmm/image.h>
#include <gtkmm/label.h>

#include <string_view>

#include "QuorUI/design/Theme.hpp"

namespace quor {

// The look of the AI views: their style rules, and the platform's green, orange and red as
// they read on the current theme (mixed a little towards the text colour, so they stay
// legible on light and dark surfaces alike).
namespace AIStyle {

// Adds the AI views' rules to the display; once is enough.
void install();

Gdk::RGBA green(const Theme& theme);
Gdk::RGBA red(const Theme& theme);

// A managed image of a design symbol, for the parent to own.
Gtk::Image* symbolImage(std::string_view symbol);

// A label that wraps its text at word (else character) boundaries, leading-aligned.
void wrapping(Gtk::Label& label);

// A symbol centred on a fixed square of the style class's size and fill (an agent's glyph).
Gtk::Box* symbolSquare(std::string_view symbol, const char* cssClass);

// A symbol that leads a wrapping text: as tall as the text's first line and level with it.
// (A shorter image beside a wrapping label makes GTK 4.8's row measure a pixel short.)
void leadText(Gtk::Image& symbol, int width = -1);

}  // namespace AIStyle
}  // namespace quor
