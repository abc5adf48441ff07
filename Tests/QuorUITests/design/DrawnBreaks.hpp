#pragma once
#include <gtkmm/label.h>
#include <gtkmm/textview.h>

#include <string>
#include <vector>

namespace quor::test {

// How a view breaks its lines, read from what it draws: a hyphen Pango adds where it breaks a
// word is a glyph the text does not hold.
//
// The lines of a label whose glyphs outnumber their characters (each a line's text); a label
// that draws only its own characters gives none. For plain text, where no two characters make
// one glyph.
std::vector<std::string> linesWithAddedGlyphs(Gtk::Label& label);

// The lines of a monospaced text view, as rendered, that show ink in the cell after their last
// character; none when every wrapped line ends with its own last character. Pango counts an
// added hyphen into its last character's box, so the cell is measured by the character before.
std::vector<std::string> linesInkedPastTheirEnd(Gtk::TextView& view);

// How many lines the view draws for its text: a test of breaks needs a text that wraps.
int displayLines(Gtk::TextView& view);

}  // namespace quor::test
