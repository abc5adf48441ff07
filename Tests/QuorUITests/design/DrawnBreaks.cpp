/*
 * Finds hyphens added at line breaks in two ways. For a label it compares the glyph count of each
 * laid-out line with its character count. For a text view it renders the window once, works out
 * where each displayed line begins, and looks for ink in the cell after a wrapped line's last
 * character. Both only read, so the widget must already be laid out, and the view drawn, when they
 * are called.
 */
#include "QuorUITests/design/DrawnBreaks.hpp"

#include "QuorUITests/design/DesignTestSupport.hpp"

namespace quor::test {

std::vector<std::string> linesWithAddedGlyphs(Gtk::Label& label) {
  std::vector<std::string> found;
  // The layout and its lines belong to the label, so nothing here is freed.
  PangoLayout* layout = gtk_label_get_layout(label.gobj());
  const char* text = pango_layout_get_text(layout);
  for (GSList* each = pango_layout_get_lines_readonly(layout); each; each = each->next) {
    auto* line = static_cast<PangoLayoutLine*>(each->data);
    long glyphs = 0;
    for (GSList* run = line->runs; run; run = run->next) glyphs += static_cast<PangoGlyphItem*>(run->data)->glyphs->num_glyphs;
    // Pango gives start_index and length in bytes, while the comparison below needs characters:
    // "é" is two bytes but one character.
    const std::string shown(text + line->start_index, std::size_t(line->length));
    if (glyphs > g_utf8_strlen(shown.data(), long(shown.size()))) found.push_back(shown);
  }
  return found;
}

namespace {

// The iterator's location is in buffer coordinates, which shift with scrolling; Rendering::at
// wants the widget's own.
Gdk::Rectangle cellOf(Gtk::TextView& view, const Gtk::TextIter& at) {
  Gdk::Rectangle cell;
  view.get_iter_location(at, cell);
  int x = 0, y = 0;
  view.buffer_to_window_coords(Gtk::TextWindowType::WIDGET, cell.get_x(), cell.get_y(), x, y);
  return {x, y, cell.get_width(), cell.get_height()};
}

// Where each line the view draws begins, first to last.
std::vector<Gtk::TextIter> lineStarts(Gtk::TextView& view) {
  std::vector<Gtk::TextIter> starts{view.get_buffer()->begin()};
  auto at = starts.back();
  while (view.forward_display_line(at)) starts.push_back(at);
  return starts;
}

}  // namespace

std::vector<std::string> linesInkedPastTheirEnd(Gtk::TextView& view) {
  std::vector<std::string> found;
  const Rendering rendering(view);
  const auto starts = lineStarts(view);
  // The last displayed line has no following start to measure back from, and it does not end in a
  // wrap.
  for (std::size_t index = 0; index + 1 < starts.size(); ++index) {
    const auto& next = starts[index + 1];
    // Only a line the view wrapped ends inside a line of the text.
    if (next.starts_line() || next.get_offset() - starts[index].get_offset() < 2) continue;
    // Two characters back from the break gives the width of a plain cell, which is why shorter
    // lines are skipped above.
    auto last = next, before = next;
    last.backward_char();
    before.backward_chars(2);
    const Gdk::Rectangle lastCell = cellOf(view, last);
    const int width = cellOf(view, before).get_width();
    // The view's own ground, in the margin before the line.
    const std::string ground = rendering.at(view, 1, lastCell.get_y() + lastCell.get_height() / 2);
    bool inked = false;
    // The scan stays one pixel inside the cell on each side, so that edges of neighbouring glyphs
    // do not count: with the last cell at x 100 and a width of 8, it reads 109 to 114.
    for (int x = lastCell.get_x() + width + 1; x < lastCell.get_x() + 2 * width - 1; ++x)
      for (int y = lastCell.get_y() + 1; y < lastCell.get_y() + lastCell.get_height() - 1; ++y) {
        const std::string pixel = rendering.at(view, x, y);
        inked = inked || (!pixel.empty() && !nearColour(pixel, ground));
      }
    if (inked) found.push_back(view.get_buffer()->get_text(starts[index], next));
  }
  return found;
}

int displayLines(Gtk::TextView& view) { return static_cast<int>(lineStarts(view).size()); }

}  // namespace quor::test
