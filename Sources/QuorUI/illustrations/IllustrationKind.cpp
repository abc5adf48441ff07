/*
 * Gives each drawing's enumerator as text in its own spelling. The switch has no default branch,
 * so a compiler can warn when a new enumerator has no case; the return after it serves values
 * outside the enumeration, which get the rocket's name.
 */
#include "QuorUI/illustrations/IllustrationKind.hpp"

namespace quor {

std::string_view illustrationName(IllustrationKind kind) {
  switch (kind) {
    case IllustrationKind::rocket: return "rocket";
    case IllustrationKind::branchGraph: return "branchGraph";
    case IllustrationKind::terminal: return "terminal";
    case IllustrationKind::swatches: return "swatches";
    case IllustrationKind::folders: return "folders";
    case IllustrationKind::telescope: return "telescope";
    case IllustrationKind::widgets: return "widgets";
    case IllustrationKind::power: return "power";
    case IllustrationKind::pin: return "pin";
    case IllustrationKind::play: return "play";
    case IllustrationKind::layers: return "layers";
    case IllustrationKind::phone: return "phone";
    case IllustrationKind::checklist: return "checklist";
    case IllustrationKind::robot: return "robot";
  }
  return "rocket";
}

}  // namespace quor
