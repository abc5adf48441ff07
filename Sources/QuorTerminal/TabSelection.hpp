#pragma once
#include <optional>
#include <string>
#include <vector>

namespace quor {

// The selection rule of the terminal tabs, apart from any terminal so it can be checked as a
// table: once a tab has closed, a selection that named it moves to the most recently opened
// tab left (not to a neighbour), or to none when no tab is left; any other selection stays.
namespace TabSelection {

// `remaining`: the ids still listed, in opening order, after `closed` left.
std::optional<std::string> afterClose(const std::vector<std::string>& remaining,
                                      const std::optional<std::string>& selected,
                                      const std::string& closed);

}  // namespace TabSelection
}  // namespace quor
