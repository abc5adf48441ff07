/*
 * Turns the pinned projects into the flat list of lines the tray menu shows, reading its input
 * without changing it and keeping nothing between calls.
 */
#include "QuorUI/shell/TrayMenuContent.hpp"

#include "QuorKit/TextCut.hpp"
#include "QuorUI/app/AppModel.hpp"
#include "QuorUI/design/Symbols.hpp"

namespace quor::TrayMenuContent {

std::vector<TrayMenuItem> items(const std::vector<PinnedEntry>& pinned) {
  using Kind = TrayMenuItem::Kind;
  std::vector<TrayMenuItem> lines;
  for (const auto& entry : pinned)
    lines.push_back({Kind::toggleProject, oneLine(entry.title),
                     Symbols::iconName(entry.isRunning ? "stop.fill" : "play.fill"), entry.id});
  // Two pins give five lines in all; none still gives four, with the hint in the projects' place.
  if (pinned.empty()) lines.push_back({Kind::hint, std::string(noPinsHint), "", ""});
  lines.push_back({Kind::separator, "", "", ""});
  lines.push_back({Kind::quickPanel, "Quick Panel (" + std::string(AppModel::quickPanelShortcutLabel) + ")", "", ""});
  lines.push_back({Kind::quit, "Quit", "", ""});
  return lines;
}

}  // namespace quor::TrayMenuContent
