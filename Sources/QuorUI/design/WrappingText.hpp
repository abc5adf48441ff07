#pragma once
#include <gtkmm/label.h>
#include <gtkmm/textview.h>

#include <cstddef>
#include <string_view>

namespace quor {

// A label whose text wraps, left-aligned, between words where it can and anywhere in a word too
// long for a line, and whose narrowest width is a few characters. That width is measured by
// laying the text out at it: at no width at all every character is a line of its own, and a few
// kilobytes take a tenth of a second, so a text of any length costs one quick layout more.
//
// Pango 1.50 breaks a word too long for its line by shaping the rest of that word again for
// every line it fills, so one word of 64 KB (a minified line, a pasted blob, a hash list) took
// seconds to lay out, and a label or text view lays its text out several times. A text holding
// a word longer than `longestWordBytes` therefore wraps at any character, which costs one pass
// over the text; other texts keep breaking between words. The text itself is never changed.
//
// Pango draws a hyphen where it breaks inside a word. Output, paths, addresses, hashes and
// commands hold no such hyphen, and one drawn there reads as a character of the text: these
// texts break as a terminal breaks them, with nothing added (`breakWithoutHyphens`).
namespace WrappingText {

inline constexpr int minimumCharacters = 10;
inline constexpr std::size_t longestWordBytes = 500;
// Text from outside (an agent, a service, git) is shown up to this many bytes (`cutToBytes`).
inline constexpr std::size_t shownBytes = 4 * 1024;

// Between words, or at any character where a word is longer than `longestWordBytes`.
Pango::WrapMode modeFor(std::string_view text);

// Wraps as above, and breaks without hyphens.
void apply(Gtk::Label& label);
// A word broken across lines shows no hyphen at the break, whatever the label's text.
void breakWithoutHyphens(Gtk::Label& label);
// The same for every text the view's buffer holds now or is given later.
void breakWithoutHyphens(Gtk::TextView& view);
// Shows `text` in a wrapping label, wrapped as `modeFor` says, without hyphens.
void setText(Gtk::Label& label, const Glib::ustring& text);
// Shows the first `shownBytes` of `text`, cut as `cutToBytes` cuts and cleaned as `shownText`
// cleans it, as `setText` does.
void setOutsideText(Gtk::Label& label, std::string_view text);
// The view wraps its text as `modeFor` says, whenever the text changes, without hyphens.
void follow(Gtk::TextView& view);

}  // namespace WrappingText
}  // namespace quor
