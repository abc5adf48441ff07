/*
 * Picks the tab to select after one closes, from ids alone.
 */
#include "QuorTerminal/TabSelection.hpp"

namespace quor::TabSelection {

std::optional<std::string> afterClose(const std::vector<std::string>& remaining,
                                      const std::optional<std::string>& selected,
                                      const std::string& closed) {
  // An empty selection differs from any id, so it stays empty.
  if (selected != closed) return selected;
  if (remaining.empty()) return std::nullopt;
  return remaining.back();
}

}  // namespace quor::TabSelection
