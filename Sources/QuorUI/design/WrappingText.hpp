#pragma once
#include <gtkmm/label.h>

namespace quor {

// A label whose text wraps, left-aligned, between words where it can and anywhere in a word too
// long for a line, and whose narrowest width is a few characters. That width is measured by
// laying the text out at it: at no width at all every character is a line of its own, and a few
// kilobytes take a tenth of a second, so a text of any length costs one quick layout more.
namespace WrappingText {

inline constexpr int minimumCharacters = 10;

void apply(Gtk::Label& label);

}  // namespace WrappingText
}  // namespace quor
