/*
 * Lays its visible children out row by row in columns of equal width. GTK asks measure_vfunc for a
 * size and later hands size_allocate_vfunc the width granted; both go through layout() and
 * rowHeights(), so they agree on columns and heights for the same width. Hidden children are
 * skipped in both and leave no gap.
 */
#include "QuorUI/ai/AgentTileGrid.hpp"

#include <algorithm>
#include <numeric>

#include "QuorUI/design/layout/Children.hpp"

namespace quor {

CardColumns::Layout AgentTileGrid::layout(int width) {
  return CardColumns::of(width, minimumTileWidth, maximumTileWidth, spacing);
}

AgentTileGrid::AgentTileGrid() : Glib::ObjectBase("QuorAgentTileGrid") { add_css_class("quor-ai-tiles"); }

AgentTileGrid::~AgentTileGrid() {
  // GTK expects a custom widget to unparent its children before it is finalized.
  unparentChildren(*this);
}

void AgentTileGrid::append(Gtk::Widget& tile) { tile.insert_at_end(*this); }

std::vector<Gtk::Widget*> AgentTileGrid::children() const {
  std::vector<Gtk::Widget*> shown;
  for (auto* child = const_cast<AgentTileGrid*>(this)->get_first_child(); child; child = child->get_next_sibling())
    if (child->get_visible()) shown.push_back(child);
  return shown;
}

std::vector<int> AgentTileGrid::rowHeights(const CardColumns::Layout& layout) const {
  const auto tiles = children();
  // Division rounded up: 5 tiles in 2 columns give (5 + 1) / 2 = 3 rows, and no tiles give none.
  // The column count must be at least 1.
  std::vector<int> heights((tiles.size() + layout.columns - 1) / layout.columns, 0);
  for (std::size_t index = 0; index < tiles.size(); ++index) {
    int minimum = 0, natural = 0, ignored = 0;
    tiles[index]->measure(Gtk::Orientation::VERTICAL, layout.cellWidth, minimum, natural, ignored, ignored);
    auto& row = heights[index / layout.columns];
    row = std::max(row, natural);
  }
  return heights;
}

Gtk::SizeRequestMode AgentTileGrid::get_request_mode_vfunc() const { return Gtk::SizeRequestMode::HEIGHT_FOR_WIDTH; }

void AgentTileGrid::measure_vfunc(Gtk::Orientation orientation, int forSize, int& minimum, int& natural,
                                  int& minimumBaseline, int& naturalBaseline) const {
  minimumBaseline = naturalBaseline = -1;
  if (orientation == Gtk::Orientation::HORIZONTAL) {
    minimum = minimumTileWidth;
    const int count = static_cast<int>(children().size());
    // Three tiles ask for 3 * (320 + 14) - 14 = 988; an empty grid asks for the width of one tile.
    natural = std::max(1, count) * (maximumTileWidth + spacing) - spacing;
    return;
  }
  // A negative forSize means no width is known yet, so the height is worked out for the minimum
  // width.
  const auto heights = rowHeights(layout(forSize < 0 ? minimumTileWidth : forSize));
  // Three rows of 150 make 450 + 2 * 14 = 478. Without the empty case, no rows would come out as
  // -14.
  minimum = natural = heights.empty()
                          ? 0
                          : std::accumulate(heights.begin(), heights.end(), 0) +
                                spacing * static_cast<int>(heights.size() - 1);
}

void AgentTileGrid::size_allocate_vfunc(int width, int, int) {
  const auto grid = layout(width);
  columns_ = grid.columns;
  const auto heights = rowHeights(grid);
  const auto tiles = children();
  int y = 0;
  for (std::size_t index = 0; index < tiles.size(); ++index) {
    const auto row = index / grid.columns;
    const int column = static_cast<int>(index % grid.columns);
    // Moves down once per row, at its first tile: after a row of 150 the next starts at 164.
    if (column == 0 && row > 0) y += heights[row - 1] + spacing;
    tiles[index]->size_allocate(Gtk::Allocation(grid.cellX(column), y, grid.cellWidth, heights[row]), -1);
  }
}

}  // namespace quor
