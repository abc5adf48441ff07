#include "QuorUI/terminal/TerminalPanelRules.hpp"

#include <algorithm>

namespace quor::TerminalPanelRules {

std::optional<std::size_t> shownIndex(const std::vector<std::string>& ids,
                                      const std::optional<std::string>& selectedID) {
  if (ids.empty()) return std::nullopt;
  if (selectedID) {
    const auto found = std::ranges::find(ids, *selectedID);
    if (found != ids.end()) return static_cast<std::size_t>(found - ids.begin());
  }
  return ids.size() - 1;
}

std::string folderName(const std::filesystem::path& directory) {
  const auto name = directory.filename();
  if (!name.empty()) return name.string();
  return directory.parent_path().filename().string();
}

std::string newTerminalHelp(std::string_view folder) { return "New terminal in " + std::string(folder); }

std::string invitation(std::string_view folder) { return "Open a real terminal in " + std::string(folder) + "."; }

}  // namespace quor::TerminalPanelRules
