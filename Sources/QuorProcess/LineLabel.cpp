#include "QuorProcess/LineLabel.hpp"

namespace quor::LineLabel {
namespace {

// Longer bracketed text is no label a tool made but part of what a command printed.
constexpr std::size_t longestLabel = 48;

}  // namespace

std::string_view leading(std::string_view line) {
  if (!line.starts_with('[')) return {};
  const std::size_t close = line.find(']', 1);
  if (close == std::string_view::npos || close == 1 || close > longestLabel) return {};
  if (line.substr(1, close - 1).find('[') != std::string_view::npos) return {};
  if (close + 1 >= line.size() || line[close + 1] != ' ') return {};
  return line.substr(0, close + 2);
}

std::string_view past(std::string_view line) {
  for (std::string_view label = leading(line); !label.empty(); label = leading(line)) line.remove_prefix(label.size());
  return line;
}

}  // namespace quor::LineLabel
