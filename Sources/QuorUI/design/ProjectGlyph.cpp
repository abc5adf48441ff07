/*
 * Picks one symbol name for a project from its targets' kinds; Symbols::iconName has an icon for
 * each name returned here.
 */
#include "QuorUI/design/ProjectGlyph.hpp"

#include <algorithm>

namespace quor::ProjectGlyph {

std::string symbol(const Project& project) {
  const auto has = [&](ServiceKind kind) {
    return std::ranges::any_of(project.targets, [kind](const ServiceTarget& target) { return target.kind == kind; });
  };
  // The first match wins: unless isFullStack() holds, a backend with a docker target gets
  // "server.rack".
  if (project.isFullStack()) return "rectangle.on.rectangle";
  if (has(ServiceKind::frontend)) return "macwindow";
  if (has(ServiceKind::backend)) return "server.rack";
  if (has(ServiceKind::flutter)) return "iphone";
  if (has(ServiceKind::app)) return "terminal.fill";
  if (has(ServiceKind::docker)) return "shippingbox";
  return "folder.fill";
}

}  // namespace quor::ProjectGlyph
