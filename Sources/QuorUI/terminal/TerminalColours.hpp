#pragma once
#include <vector>

#include "QuorUI/design/Theme.hpp"

typedef struct _VteTerminal VteTerminal;

namespace quor {

// The colours a terminal draws with under a theme: the theme's surface as its background, as
// every panel has, the theme's text as its foreground, its accent as the cursor, and sixteen
// colours (eight and their bright forms, in the order of the escape codes) of which every one
// reads at least 4.5:1 on that background, in light and in dark. The sixteen are fixed per
// colour scheme, since every theme shares its scheme's surface.
struct TerminalColours {
  HexColor background;
  HexColor foreground;
  HexColor cursor;
  HexColor cursorText;
  std::vector<HexColor> palette;

  static TerminalColours of(const Theme& theme);
  void applyTo(VteTerminal* view) const;
};

}  // namespace quor
