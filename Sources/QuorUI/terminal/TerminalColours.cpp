#include "QuorUI/terminal/TerminalColours.hpp"

#include <vte/vte.h>

#include <array>

namespace quor {
namespace {

// A light terminal cannot show white or yellow text as such and still have it read: there the
// whites are greys and yellow is an amber, and a dark one shows black as a grey.
constexpr std::array<const char*, 16> lightColours{
    "#2e3440", "#c01c28", "#1a7f37", "#8a6100", "#1c5dcc", "#a0309b", "#0b7285", "#5b6270",
    "#4c5566", "#d12a1e", "#2a7d1e", "#9a5b00", "#2b6be0", "#b3289f", "#08788f", "#3f4654",
};
constexpr std::array<const char*, 16> darkColours{
    "#8b93a5", "#ff6b6b", "#3fd68a", "#f0c04a", "#6aa8ff", "#e38bf5", "#3fd0d9", "#c9ced8",
    "#a3aab9", "#ff8f85", "#6fe3a6", "#ffd86e", "#93c0ff", "#efaaf9", "#78e3ea", "#f3f4f7",
};

}  // namespace

TerminalColours TerminalColours::of(const Theme& theme) {
  const Palette& p = theme.palette;
  TerminalColours colours{p.surface, p.fg, p.accent, p.onAccent(), {}};
  for (const char* hex : theme.dark ? darkColours : lightColours) colours.palette.emplace_back(hex);
  return colours;
}

void TerminalColours::applyTo(VteTerminal* view) const {
  std::vector<GdkRGBA> colours;
  for (const HexColor& colour : palette) colours.push_back(*Theme::rgba(colour).gobj());
  vte_terminal_set_colors(view, Theme::rgba(foreground).gobj(), Theme::rgba(background).gobj(), colours.data(),
                          colours.size());
  vte_terminal_set_color_cursor(view, Theme::rgba(cursor).gobj());
  vte_terminal_set_color_cursor_foreground(view, Theme::rgba(cursorText).gobj());
}

}  // namespace quor
