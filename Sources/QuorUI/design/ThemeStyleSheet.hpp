#pragma once
#include <string>

#include "QuorUI/design/Theme.hpp"

namespace quor {

// The style sheet of one theme in one colour scheme: the theme's named colours (and
// libadwaita's, so standard controls take the accent as their tint) followed by the rules of
// the design system's controls, which name colours only through those definitions.
namespace ThemeStyleSheet {

// The fixed red of destructive pills, the same in every theme.
inline const HexColor destructiveRed{"#c7332e"};

// A filled control that is off for now (disabled, or waiting for its input) reads weaker than
// any enabled one and still reads: its fill faded to 0.4 over the canvas, and further where it
// would stand out from the canvas more than the quiet fill does; its text a little over 3:1
// against that fill, drawn from the secondary text colour (the main one where needed).
struct Dimmed {
  HexColor fill;
  HexColor text;
};
Dimmed dimmed(const Palette& palette, const HexColor& fill);

// The selected row of a list (the sidebar, the settings' sections): the accent, as text reads
// it (`accentText`), on its soft fill, or, where the accent is a grey that would read weaker than
// the rows around it, the main text colour on a fill drawn toward that grey, which stands out
// more than the soft one.
struct Selection {
  HexColor text;
  HexColor fill;
};
Selection selection(const Palette& palette, bool dark, bool highContrast = false);
// The faintest text colour (a row's count) on a selected row's fill: drawn toward the main text
// colour just as far as it reads at `smallTextContrast` there; `quor_fg3_on_selected`.
HexColor faintTextOnSelection(const Palette& palette);

// The hues that carry a meaning in text: running or done, a warning, and an error. Each is
// drawn as `readableShade` gives it, so the meaning keeps its hue in every theme and scheme.
inline const HexColor successGreen{"#2ec27e"};
inline const HexColor warningOrange{"#e66100"};
inline const HexColor errorRed{"#e01b24"};

// The least contrast that small text keeps against what it is drawn on.
inline constexpr double smallTextContrast = 4.5;
// Under the desktop's high-contrast preference: the least contrast of every text, and of every
// edge of a card or a control, against what it is drawn on.
inline constexpr double highContrastText = 7.0;
inline constexpr double highContrastEdge = 3.0;

// The palette under the desktop's high-contrast preference: the secondary and faint text
// colours drawn toward the main one until they read at `highContrastText` on the canvas and the
// surface, and the line (every hairline: cards, fields, icon buttons, panels) until it stands at
// `highContrastEdge` against both. The rest stays, so the theme is still itself.
Palette highContrast(const Palette& palette);

// The accent as text on every fill such text sits on (the canvas, the surface, the soft accent
// of quiet pills, selected tabs and rows, and a quiet pill's hover fill): itself where it reads
// at `smallTextContrast` there (`highContrastText` under high contrast), else darkened in the
// light scheme or lightened in the dark one just as far as it needs; `quor_accent_text`.
HexColor accentText(const Palette& palette, bool dark, bool highContrast = false);

// `hue` as text that reads at `smallTextContrast` on every fill text sits on in the theme (the
// canvas, the surface and the soft accent of rows and selections): itself where it does, else
// darkened in the light scheme or lightened in the dark one, just as far as it needs.
HexColor readableShade(const Palette& palette, bool dark, const HexColor& hue);

// How strongly a soft background glows with the accent where it is brightest (the widgets'
// backgrounds): the accent at this opacity over what lies beneath.
inline constexpr double accentGlowLight = 0.12;
inline constexpr double accentGlowDark = 0.2;

// The faintest text colour as small text on a background tinted by the accent (its soft fill
// and the glow over it): drawn toward the main text colour just as far as it reads at
// `smallTextContrast` there; `quor_fg3_on_tint`.
HexColor faintTextOnTint(const Palette& palette, bool dark);

// The warm orange of the widgets' titles, the gradient's middle.
inline const HexColor brandWarm{"#cf3f0e"};
// `brandWarm` as small text on a background the accent tints: darkened in the light scheme or
// lightened in the dark one, just as far as it reads at `smallTextContrast` there;
// `quor_brand_on_tint`.
HexColor brandOnTint(const Palette& palette, bool dark);

// What a text field is filled with (`entry`, `TextField::area`): the canvas; `quor_field`.
inline HexColor fieldFill(const Palette& palette) { return palette.canvas; }
// A text field's placeholder: the faintest text colour, drawn toward the main one just as far
// as it reads at `smallTextContrast` on the field's fill; `quor_placeholder`.
HexColor placeholderText(const Palette& palette);

std::string css(const Theme& theme);
// The rules added under the desktop's high-contrast preference, installed above every view's
// own sheet (`ThemeRoot`): the edges the design leaves out at normal contrast.
std::string highContrastRules();
std::string colourDefinitions(const Theme& theme);
// `over` laid on `under` at `amount` (0...1), channel by channel.
HexColor blended(const HexColor& under, const HexColor& over, double amount);
// "rgba(r,g,b,a)" with channels 0...255.
std::string cssColour(const HexColor& color, double alpha = 1.0);

}  // namespace ThemeStyleSheet
}  // namespace quor
