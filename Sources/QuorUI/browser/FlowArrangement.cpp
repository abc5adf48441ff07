/*
 * Breaks the children into rows greedily and in order at construction; the other methods only read
 * those rows. A row stores indexes into the sizes, and no row is left empty.
 */
#include "QuorUI/browser/FlowArrangement.hpp"

#include <algorithm>

namespace quor {

FlowArrangement::FlowArrangement(const std::vector<FlowSize>& sizes, double width, double spacing)
    : sizes_(sizes), spacing_(spacing) {
  rows_.emplace_back();
  for (int index = 0; index < static_cast<int>(sizes.size()); ++index) {
    // With width 100 and spacing 6, widths 40 and 50 share a row (96), while a further 30 would
    // make 132 and starts a new one. A child wider than the limit still gets a row, since an empty
    // row accepts anything.
    const FlowSize& size = sizes[static_cast<std::size_t>(index)];
    // Written so that a NaN anywhere keeps the child in its row, as a failed comparison should.
    if (!rows_.back().items.empty() && rows_.back().width + spacing_ + size.width > width) rows_.emplace_back();
    Row& row = rows_.back();
    row.width = row.items.empty() ? size.width : row.width + spacing_ + size.width;
    row.height = std::max(row.height, size.height);
    row.items.push_back(index);
  }
  if (rows_.back().items.empty()) rows_.pop_back();
}

double FlowArrangement::naturalWidth() const {
  double widest = 0;
  for (const Row& row : rows_) widest = std::max(widest, row.width);
  return widest;
}

double FlowArrangement::height() const {
  // Without this return, size() - 1 would wrap around for an empty arrangement.
  if (rows_.empty()) return 0;
  double total = spacing_ * static_cast<double>(rows_.size() - 1);
  for (const Row& row : rows_) total += row.height;
  return total;
}

std::vector<FlowPlacement> FlowArrangement::placements() const {
  std::vector<FlowPlacement> placed(sizes_.size());
  double y = 0;
  for (const Row& row : rows_) {
    double x = 0;
    for (int index : row.items) {
      const FlowSize& size = sizes_[static_cast<std::size_t>(index)];
      // Results are stored by child index, and each child is centred in its row: a height of 20 in
      // a row of 30 starts 5 lower.
      placed[static_cast<std::size_t>(index)] = {x, y + (row.height - size.height) * 0.5, size.width, size.height};
      x += size.width + spacing_;
    }
    y += row.height + spacing_;
  }
  return placed;
}

}  // namespace quor
