#pragma once
#include <gtkmm/widget.h>

#include <cstddef>
#include <functional>
#include <optional>

namespace quor {

// A GTK 4.8 list or grid takes Tab into the row that last had the focus, and from a row
// without controls straight out of the list, so the rows before the last one visited, and any
// after a row of text, are out of the keyboard's reach. A list given this step is entered at
// its first row with Tab and at its last with Shift+Tab on every pass, and Tab goes on through
// its rows in the order they are drawn, passing over rows without controls; a row itself never
// takes the focus, its controls do. Other keys keep the list's own ways.
namespace ListFocus {

// Call it from the list's constructor; the list must be of a type of its own.
void install(Gtk::Widget& list);

// The same for a list whose rows say where they stand (`position`: none for a row the list
// keeps without an item): Tab goes on into the rows past the screen too, in the order of their
// positions, where GTK 4.8 hides them and leaves their places stale until it scrolls to them.
using RowPosition = std::function<std::optional<std::size_t>(Gtk::Widget& row)>;
void install(Gtk::Widget& list, RowPosition position);

// A list read as one piece (the lines of a diff, the entries of a menu): one stop of Tab, which
// enters it at the row the focus last had there and leaves it at the next Tab, wherever it is;
// the arrows, Home, End and the Page keys move from row to row. A GTK 4.8 list whose rows take
// the focus would take Tab through every one of them. Call it from the list's constructor; the
// list must be of a type of its own.
void installOneStop(Gtk::Widget& list);

// A row of a list given `install`, whose controls take the focus where the list's own keys (the arrows,
// Home, End and the Page keys) move it to the row: GTK 4.8 gives it to the row, which does not
// take it, and the focus stays where it was. The row must be of a type of its own; call it
// from its constructor.
void installRow(Gtk::Widget& row);

// A list whose rows are read, not used (commits): one stop too, but entered at its first row with
// Tab and Shift+Tab alike, whichever row had the focus last (GTK 4.8 goes back to that row, which
// a row added above it, a new commit, makes the second); the arrows move through its rows, and
// the next Tab leaves it. The rows themselves take the focus. Call it from the list's
// constructor; the list must be of a type of its own.
void installOneStopAtFirstRow(Gtk::Widget& list);

}  // namespace ListFocus
}  // namespace quor
