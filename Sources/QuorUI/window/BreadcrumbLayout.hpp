#pragma once
#include <cstddef>
#include <optional>
#include <vector>

namespace quor {

// How the breadcrumb bar shortens a long path: with five crumbs or more, the first and the
// last two stay and the ones between move into an overflow menu.
namespace BreadcrumbLayout {

// The positions to draw, root first; an empty entry stands for the overflow menu.
std::vector<std::optional<std::size_t>> visible(std::size_t count);
// The positions listed in the overflow menu, in order.
std::vector<std::size_t> hidden(std::size_t count);

}  // namespace BreadcrumbLayout
}  // namespace quor
