/*
 * Splits the positions of a path between the bar and its overflow menu; both functions test the
 * same threshold, so a position is either drawn or listed.
 */
#include "QuorUI/window/BreadcrumbLayout.hpp"

namespace quor::BreadcrumbLayout {
namespace {

constexpr std::size_t collapseFrom = 5;

}  // namespace

std::vector<std::optional<std::size_t>> visible(std::size_t count) {
  std::vector<std::optional<std::size_t>> entries;
  if (count < collapseFrom) {
    for (std::size_t at = 0; at < count; ++at) entries.emplace_back(at);
    return entries;
  }
  return {0, std::nullopt, count - 2, count - 1};
}

std::vector<std::size_t> hidden(std::size_t count) {
  std::vector<std::size_t> positions;
  if (count < collapseFrom) return positions;
  // Six crumbs give 1, 2 and 3 here, while 0, 4 and 5 are drawn.
  for (std::size_t at = 1; at + 2 < count; ++at) positions.push_back(at);
  return positions;
}

}  // namespace quor::BreadcrumbLayout
