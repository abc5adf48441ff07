/*
 * Generates the text of a theme's style sheet. The control rules are one fixed string that names
 * colours, and css() puts the definitions of those names in front of it. Some colours come
 * straight from the palette; the others are searched for by contrast: shadeReadingOn() moves a
 * colour in small steps toward a stronger one until it reads on the fills given, and most of the
 * public colour functions differ in the fills, the direction and the contrast they hand it.
 * Nothing is kept between calls, so equal themes give equal text.
 */
#include "QuorUI/design/ThemeStyleSheet.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "QuorKit/PlainNumber.hpp"

namespace quor::ThemeStyleSheet {
namespace {

// The controls' rules. Every theme-dependent value is a named colour defined above them, so
// the same rules serve all ten variants.
constexpr const char* controlRules = R"css(
window.quor-window, .quor-canvas { background-color: @quor_canvas; color: @quor_fg; }

.quor-card {
  background-color: @quor_surface;
  border-radius: 22px;
  box-shadow: 0 4px 12px @quor_card_shadow, inset 0 0 0 1px @quor_card_border;
}

/* A sideways row fades into the canvas at an edge with more cards past it, rather than cut
   the last card in two as if nothing followed. */
scrolledwindow.quor-sideways > undershoot.right { background-image: linear-gradient(to right, alpha(@quor_canvas, 0), @quor_canvas); }
scrolledwindow.quor-sideways > undershoot.left { background-image: linear-gradient(to left, alpha(@quor_canvas, 0), @quor_canvas); }

/* Cards and rows that open on a click take the keyboard focus too; it must show. Every focus
   ring sits just outside its control: drawn inside, as the platform does, an accent ring
   vanishes on the solid accent and red fills. It stays while the keyboard is in use
   (quor-keyboard), where the platform's own ring goes three seconds after the last key. */
.quor-pressable:focus-visible, button:focus-visible, switch:focus-visible, checkbutton:focus-visible > check,
window.quor-keyboard .quor-pressable:focus, window.quor-keyboard button:focus, window.quor-keyboard switch:focus,
window.quor-keyboard checkbutton:focus > check {
  outline: 2px solid @quor_accent;
  outline-offset: 2px;
}
/* A control whose ring goes round a larger shape that holds it (FocusRing::drawAround). */
.quor-ring-elsewhere:focus-visible, window.quor-keyboard .quor-ring-elsewhere:focus { outline: none; }
.quor-ring-around.focus-visible, window.quor-keyboard .quor-ring-around.focus {
  outline: 2px solid @quor_accent;
  outline-offset: 2px;
}

/* Menu entries made of buttons read as the platform's menu items: left-aligned, regular. */
button.quor-menu-item {
  font-weight: normal;
  padding: 6px 12px;
  min-height: 0;
  background: none;
  border: none;
  box-shadow: none;
  border-radius: 6px;
}
button.quor-menu-item:hover { background-color: alpha(@quor_fg, 0.07); }

.quor-pill {
  border-radius: 999px;
  padding: 6px 16px;
  font-size: 12px;
  font-weight: 700;
  letter-spacing: 0.4px;
}
.quor-pill image { -gtk-icon-size: 11px; }
.quor-pill.compact { padding: 7px; }
.quor-pill.compact image { -gtk-icon-size: 12px; }
.quor-pill.prominent { background-color: @quor_accent; color: @quor_on_accent; }
.quor-pill.quiet { background-color: @quor_accent_soft; color: @quor_accent_text; }
.quor-pill.destructive { background-color: @quor_destructive; color: #ffffff; }
button.quor-pill-button:hover .quor-pill.prominent { background-color: @quor_accent_hover; color: @quor_on_accent_hover; }
button.quor-pill-button:hover .quor-pill.quiet { background-color: @quor_accent_soft_hover; }
button.quor-pill-button:hover .quor-pill.destructive { background-color: rgb(180,42,38); }

/* Off for now: a pill that waits for its input, or a disabled one. It keeps its own colours
   (the platform's half-opacity filter would fade its text into the fill), whatever the hover. */
button.quor-pill-button:disabled { filter: none; }
.quor-pill.prominent.dimmed, button.quor-pill-button:hover .quor-pill.prominent.dimmed,
button.quor-pill-button:disabled .quor-pill.prominent {
  background-color: @quor_dimmed_prominent_fill; color: @quor_dimmed_prominent_text;
}
.quor-pill.quiet.dimmed, button.quor-pill-button:hover .quor-pill.quiet.dimmed,
button.quor-pill-button:disabled .quor-pill.quiet {
  background-color: @quor_dimmed_quiet_fill; color: @quor_dimmed_quiet_text;
}
.quor-pill.destructive.dimmed, button.quor-pill-button:hover .quor-pill.destructive.dimmed,
button.quor-pill-button:disabled .quor-pill.destructive {
  background-color: @quor_dimmed_destructive_fill; color: @quor_dimmed_destructive_text;
}

/* The buttons in the platform's styles take the pill's capsule, so every button of the
   interface has one shape; an icon alone sits in a circle. */
button.quor-glass-button, menubutton.quor-glass-button > button {
  border-radius: 999px;
  padding: 5px 14px;
  min-height: 22px;
  font-weight: 600;
}
button.quor-glass-button.image-button { padding: 5px; min-width: 22px; }
/* The standard buttons keep the theme's colours over whatever GTK theme lies under libadwaita's
   sheet (GTK's own HighContrast theme paints them its blue beside our orange), with libadwaita's
   own feedback under the pointer; the theme's edges stay. */
button.suggested-action { background-color: @quor_accent; background-image: none; color: @quor_on_accent; }
button.suggested-action:hover { background-image: image(alpha(currentColor, 0.1)); }
button.suggested-action:active, button.suggested-action:checked { background-image: image(alpha(black, 0.2)); }
/* A menu button dressed as one of our circles draws its face only: the button inside it would
   otherwise draw the GTK theme's own box over the circle. */
menubutton.quor-glass > button {
  background: none; border: none; box-shadow: none; outline-color: transparent; border-radius: 999px; color: inherit;
}
button.suggested-action:disabled, button.suggested-action.quor-resting {
  filter: none;
  background-color: @quor_dimmed_prominent_fill;
  color: @quor_dimmed_prominent_text;
}
/* A control that rests with the keyboard focus on it (`Resting`) draws as a disabled one. */
.quor-resting { filter: opacity(0.5); }

button.quor-pill-button, button.quor-plain-button {
  background: none;
  border: none;
  box-shadow: none;
  padding: 0;
  min-height: 0;
  min-width: 0;
  border-radius: 999px;
}

/* A group that is faded as a whole while it is off: the platform's own fading of each disabled
   control inside it would fade them twice, past reading. */
.quor-dimmed-group *:disabled { filter: none; }

.quor-badge { padding: 3px 9px; font-size: 11px; font-weight: 600; }

button.quor-icon-button {
  min-width: 28px;
  min-height: 28px;
  padding: 0;
  border-radius: 999px;
  background-color: @quor_canvas;
  box-shadow: inset 0 0 0 1px @quor_line;
  color: @quor_fg2;
}
button.quor-icon-button image { -gtk-icon-size: 12px; }
button.quor-icon-button:hover { background-color: mix(@quor_canvas, @quor_fg, 0.06); }
button.quor-icon-button:active { background-color: mix(@quor_canvas, @quor_fg, 0.12); }

.quor-section-title { font-size: 20px; font-weight: 700; color: @quor_fg; }
button.quor-section-action {
  background: none; box-shadow: none; border: none; min-height: 0; padding: 0 2px;
  color: @quor_accent; font-size: 13px; font-weight: 500;
}
button.quor-section-action:hover { color: @quor_accent_hover; }

.quor-eyebrow { font-size: 11px; font-weight: 700; letter-spacing: 1px; color: @quor_accent; }
.quor-hero-title { font-size: 32px; font-weight: 700; color: @quor_fg; }
.quor-hero-subtitle { font-size: 16px; color: @quor_fg2; }
.quor-hero {
  border-radius: 28px;
  padding: 24px 30px;
  background-color: @quor_surface;
  background-image:
    radial-gradient(circle 190px at 80% 8%, @quor_hero_glow, alpha(@quor_hero_glow, 0.45) 45%, alpha(@quor_hero_glow, 0) 100%),
    linear-gradient(to bottom left, @quor_hero_start, @quor_accent_soft 50%, @quor_surface);
  box-shadow: 0 6px 14px @quor_hero_shadow, inset 0 0 0 1px @quor_hero_border;
}
.quor-hero.heading { background: none; box-shadow: none; border-radius: 0; padding: 0; }
.quor-hero.heading .quor-hero-title { font-size: 28px; }

.quor-scanning {
  background-color: @quor_surface;
  border-radius: 22px;
  padding: 20px;
  box-shadow: inset 0 0 0 1px @quor_line;
}
.quor-scanning-title { font-size: 16px; font-weight: 600; color: @quor_fg; }
.quor-secondary { color: @quor_fg2; }

@keyframes quor-skeleton-glow { from { opacity: 0.45; } to { opacity: 1; } }
.quor-skeleton { animation: quor-skeleton-glow 0.9s ease-in-out infinite alternate; }
.quor-skeleton-tile { background-color: @quor_line; border-radius: 14px; }
.quor-skeleton-line { background-color: @quor_line; border-radius: 999px; }
.quor-skeleton-line.dim { background-color: alpha(@quor_line, 0.7); }
.quor-skeleton-pill { background-color: @quor_accent_soft; border-radius: 999px; }

.quor-modal-scrim { background-color: rgba(0,0,0,0.45); }
/* The hairline is an outline, drawn over the content: a sheet that fills itself (the setup
   sheet's surface) keeps the same edge as the others. */
.quor-modal-panel {
  background-color: @quor_canvas;
  border-radius: 26px;
  box-shadow: 0 18px 40px rgba(0,0,0,0.35);
  outline: 1px solid @quor_line;
  outline-offset: -1px;
}

.quor-field-label { font-size: 12px; font-weight: 600; color: @quor_fg2; }

/* One text field everywhere: the canvas inside a hairline, on a card or a sheet alike (the
   platform's grey fill reads as a disabled field on a white card). A box around a text view
   (`TextField::area`) draws as the same field. Placeholders keep their full colour: the
   platform fades them by half, past reading. */
entry, .quor-field {
  background-color: @quor_field;
  box-shadow: inset 0 0 0 1px @quor_line;
  border-radius: 8px;
  color: @quor_fg;
}
entry:focus-within, .quor-field:focus-within { box-shadow: inset 0 0 0 2px alpha(@quor_accent, 0.6); }
entry > text > placeholder, .quor-field-placeholder { color: @quor_placeholder; opacity: 1; }

.quor-empty-title { font-size: 20px; font-weight: 700; color: @quor_fg; }

/* An open task's circle wherever it is drawn (the Tasks page's check box draws the same): a ring
   two pixels thick in the faint text colour, which stands at 3:1 and more on every fill it sits
   on, where a thin symbol's antialiased stroke fades to half that. It is as large as the text
   beside it asks (its font size). */
.quor-task-circle {
  min-width: 1.2em; min-height: 1.2em;
  border-radius: 999px;
  box-shadow: inset 0 0 0 2px @quor_fg3;
}

.quor-glass { background-color: alpha(@quor_surface, 0.72); border: 1px solid alpha(@quor_fg, 0.08); }
.quor-glass.capsule, .quor-glass.circle { border-radius: 999px; }
.quor-glass.rounded { border-radius: 14px; }
)css";

// A filled control that is off: its fill at most this far from the canvas toward its own colour,
// and its text at this contrast, a little over the 3:1 that still reads, against the fill.
constexpr double dimmedFade = 0.4;
constexpr double dimmedTextContrast = 3.3;
// The step of the contrast searches, as a share of the way between two colours. A smaller one
// lands closer to the contrast asked for and costs more tries; at 0.01 shadeReadingOn() makes at
// most 101, from 0 to 1.
constexpr double fadeStep = 0.01;
// An accent whose channels lie closer than this is a grey, and how far toward it a selected
// row's fill goes then.
constexpr double colourfulAccent = 0.2;
constexpr double neutralSelectionFill = 0.22;
// How far a quiet pill's fill goes toward the accent under the pointer.
constexpr double quietHover = 0.12;

// One function for the colour that is drawn (`quor_accent_soft_hover`) and the one accentText()
// measures against, so that the text still reads if the hover strength is changed.
HexColor quietHoverFill(const Palette& palette) { return blended(palette.accentSoft, palette.accent, quietHover); }

// Ends in a line break, so definitions can be joined without a separator.
std::string define(const std::string& name, const std::string& value) {
  return "@define-color " + name + " " + value + ";\n";
}

// `text` drawn toward `toward` just as far as it stands at `contrast` (small text's by default)
// against each of `fills`.
HexColor shadeReadingOn(std::initializer_list<HexColor> fills, const HexColor& text, const HexColor& toward,
                        double contrast = smallTextContrast) {
  // The worst fill decides. The start value is the highest contrast ratio there is, black on
  // white, so the first fill replaces it or equals it. The list is captured without copying its
  // colours, which is enough because the lambda does not outlive the call.
  const auto leastContrast = [fills](const HexColor& shade) {
    double least = 21;
    for (const HexColor& fill : fills) least = std::min(least, HexColor::contrast(shade, fill));
    return least;
  };
  // Shares are tried from 0 upward, so the first hit is the smallest change, and a text that
  // already reads comes back as it is. For example #808080 on white, drawn toward black for 4.5,
  // gives #777777 at 0.07, just short, and #767676 at 0.08, which is returned. Repeated addition
  // can leave the sum slightly over 1; the half step in the limit still lets that last try run,
  // and the cap keeps its share at 1.
  for (double share = 0; share <= 1.0 + fadeStep / 2; share += fadeStep)
    if (const HexColor shade = blended(text, toward, std::min(share, 1.0)); leastContrast(shade) >= contrast)
      return shade;
  // Even the full way fell short on some fill. The end colour is returned all the same, so the
  // contrast is met only where `toward` itself can meet it.
  return toward;
}

// Black in the light scheme, white in the dark: where a colour goes to stand out more.
HexColor outmost(bool dark) { return HexColor(dark ? "#ffffff" : "#000000"); }

// `text` drawn toward `toward` just as far as it reads on every fill of a background the accent
// tints: the surface and the soft accent, with and without the glow over them.
HexColor shadeReadingOnTint(const Palette& palette, bool dark, const HexColor& text, const HexColor& toward) {
  // The glow is the accent at this opacity, and laying it over a fill is the same sum as blended()
  // with that amount. The text is therefore measured on four fills: surface and soft accent, each
  // plain and at the glow's brightest.
  const double glow = dark ? accentGlowDark : accentGlowLight;
  return shadeReadingOn({palette.surface, palette.accentSoft, blended(palette.surface, palette.accent, glow),
                         blended(palette.accentSoft, palette.accent, glow)},
                        text, toward);
}

}  // namespace

// The result is rounded to eight bits a channel, so a contrast measured on it is that of the
// colour really drawn. Black over white at 0.12 gives 224.4 a channel, hence #e0e0e0. The amount
// has to stay within 0 and 1: beyond that a channel can leave 0 to 255 and no longer print as two
// hex digits, which is why the searches cap their shares.
HexColor blended(const HexColor& under, const HexColor& over, double amount) {
  const auto channel = [amount](double a, double b) { return static_cast<int>(std::lround((a + (b - a) * amount) * 255)); };
  char text[16];
  std::snprintf(text, sizeof text, "#%02x%02x%02x", channel(under.red(), over.red()),
                channel(under.green(), over.green()), channel(under.blue(), over.blue()));
  return HexColor(text);
}

std::string cssColour(const HexColor& color, double alpha) {
  // Channels are fractions of 1, and rounding brings back the whole number they came from where
  // cutting off could land one below: #c7332e is written as 199,51,46.
  const auto channel = [](double value) { return static_cast<int>(std::lround(value * 255)); };
  return "rgba(" + std::to_string(channel(color.red())) + "," + std::to_string(channel(color.green())) + "," +
         std::to_string(channel(color.blue())) + "," + plainNumber(alpha, 3) + ")";
}

// Works in two searches: first the fill is faded until it is quiet enough, then a text colour is
// sought against that faded fill, not the original one. The second goes all the way toward the
// secondary text colour before it tries the main one, and starts one step in, since at 0 the text
// would be the fill itself.
Dimmed dimmed(const Palette& palette, const HexColor& fill) {
  // The quiet fill is the faintest an enabled control wears: an off one stands out less.
  const double quietest = HexColor::contrast(palette.accentSoft, palette.canvas);
  double amount = dimmedFade;
  // With a white canvas, a soft fill of #eeeeee and a black fill, the amount falls from 0.4 to
  // 0.06, where the blend is #f0f0f0. The loop ends at the latest near 0, where the blend is the
  // canvas itself and has no contrast with it.
  while (amount > 0 && HexColor::contrast(blended(palette.canvas, fill, amount), palette.canvas) > quietest)
    amount -= fadeStep;
  // Subtracting steps can end a hair below 0, which blended() must not be given.
  const HexColor faded = blended(palette.canvas, fill, std::max(0.0, amount));
  // The text reads, and no more: the fill drawn toward the secondary text colour (the main one
  // where that is not enough) until it reaches that contrast.
  for (const HexColor& toward : {palette.fg2, palette.fg})
    for (double share = fadeStep; share <= 1.0 + fadeStep / 2; share += fadeStep)
      if (const HexColor text = blended(faded, toward, std::min(share, 1.0)); HexColor::contrast(text, faded) >= dimmedTextContrast)
        return {faded, text};
  // Reached where neither direction gets to the contrast on this fill; the main text colour is
  // then used in full.
  return {faded, palette.fg};
}

// Works on a copy and measures against the canvas and surface of the original, which are not
// changed. `Theme::resolve()` calls this, so the functions below receive a palette that is already
// strengthened. The accent stays as it is here; accentText() has a flag of its own for it.
Palette highContrast(const Palette& palette) {
  Palette stronger = palette;
  // Both move toward the main text colour, so neither can end up stronger than the text they are
  // meant to rank below, even where that colour stops short of the contrast.
  for (HexColor* text : {&stronger.fg2, &stronger.fg3})
    *text = shadeReadingOn({palette.canvas, palette.surface}, *text, palette.fg, highContrastText);
  // An edge needs less contrast than text, so the line moves less far than it would at the text's
  // limit.
  stronger.line = shadeReadingOn({palette.canvas, palette.surface}, palette.line, palette.fg, highContrastEdge);
  return stronger;
}

// The hover fill is measured too because a quiet pill keeps this text colour while its fill
// changes under the pointer. The search goes toward black or white rather than the main text
// colour, so the accent keeps its hue as it gets stronger.
HexColor accentText(const Palette& palette, bool dark, bool highContrast) {
  return shadeReadingOn({palette.canvas, palette.surface, palette.accentSoft, quietHoverFill(palette)}, palette.accent,
                        outmost(dark), highContrast ? highContrastText : smallTextContrast);
}

Selection selection(const Palette& palette, bool dark, bool highContrast) {
  const auto channels = {palette.accent.red(), palette.accent.green(), palette.accent.blue()};
  // The spread between the strongest and weakest channel tells a colour from a grey. #e66100
  // spreads over 230 of 255, about 0.9, and counts as colourful; #808890 spreads over 16, about
  // 0.06, and is treated as a grey. The limit of 0.2 lies at 51 of 255.
  const double chroma = std::max(channels) - std::min(channels);
  if (chroma >= colourfulAccent) return {accentText(palette, dark, highContrast), palette.accentSoft};
  // An accent of #808080 on a white canvas gives a fill of #e3e3e3. Here the fill marks the row,
  // and the text is simply the main colour.
  return {palette.fg, blended(palette.canvas, palette.accent, neutralSelectionFill)};
}

// Takes just the fill from selection(). The high-contrast flag can be left out for the same reason
// as the scheme: it changes the text alone.
HexColor faintTextOnSelection(const Palette& palette) {
  // The fill is the same in either scheme.
  return shadeReadingOn({selection(palette, false).fill}, palette.fg3, palette.fg);
}

// Going toward black scales the three channels alike, which is what keeps the hue: #2ec27e halfway
// there is #17613f, still the same green but darker.
HexColor readableShade(const Palette& palette, bool dark, const HexColor& hue) {
  return shadeReadingOn({palette.canvas, palette.surface, palette.accentSoft}, hue, outmost(dark));
}

HexColor faintTextOnTint(const Palette& palette, bool dark) { return shadeReadingOnTint(palette, dark, palette.fg3, palette.fg); }

// Unlike the faint text above, which moves toward the main text colour, the brand colour moves
// toward black or white, so that it stays an orange instead of taking on the text's tint.
HexColor brandOnTint(const Palette& palette, bool dark) { return shadeReadingOnTint(palette, dark, brandWarm, outmost(dark)); }

// Measured against fieldFill(), the same function that defines `quor_field`, so a change of the
// field's fill carries the placeholder along.
HexColor placeholderText(const Palette& palette) {
  return shadeReadingOn({fieldFill(palette)}, palette.fg3, palette.fg);
}

// Writes the names that the control rules, and libadwaita's own rules, look up. A name used in
// `controlRules` has to be defined here under the same spelling. The palette is expected as
// `Theme::resolve()` leaves it, with high contrast already worked in; the flag is still needed for
// the accent's text and for the edges.
std::string colourDefinitions(const Theme& theme) {
  const Palette& p = theme.palette;
  const bool dark = theme.dark;
  const HexColor black("#000000");
  // These need no search. Where a scheme has no border or shadow, the colour is defined with
  // opacity 0 rather than left out, so the one rule in `controlRules` holds for both schemes: the
  // light card's border is there but transparent, and so is the dark card's shadow.
  const std::vector<std::pair<std::string, std::string>> colours{
      {"quor_canvas", cssColour(p.canvas)},
      {"quor_surface", cssColour(p.surface)},
      {"quor_fg", cssColour(p.fg)},
      {"quor_fg2", cssColour(p.fg2)},
      {"quor_fg3", cssColour(p.fg3)},
      {"quor_line", cssColour(p.line)},
      {"quor_accent", cssColour(p.accent)},
      {"quor_accent_hover", cssColour(p.accentHover)},
      {"quor_accent_soft", cssColour(p.accentSoft)},
      {"quor_on_accent", cssColour(p.onAccent())},
      {"quor_on_accent_hover", cssColour(HexColor::bestText(p.accentHover))},
      // Under high contrast every card has its edge, light ones too.
      {"quor_card_border", dark || theme.highContrast ? cssColour(p.line) : cssColour(p.line, 0)},
      {"quor_card_shadow", cssColour(black, dark ? 0 : 0.06)},
      {"quor_hero_start", cssColour(p.accent, dark ? 0.3 : 0.16)},
      {"quor_hero_glow", cssColour(p.accent, dark ? 0.18 : 0.10)},
      {"quor_hero_border", cssColour(p.line, dark || theme.highContrast ? 1.0 : 0.7)},
      {"quor_hero_shadow", cssColour(black, dark ? 0 : 0.05)},
      // libadwaita's own names: standard controls, selections and focus rings follow the theme.
      {"accent_bg_color", cssColour(p.accent)},
      {"accent_fg_color", cssColour(p.onAccent())},
      {"accent_color", cssColour(p.accent)},
      {"window_bg_color", cssColour(p.canvas)},
      {"window_fg_color", cssColour(p.fg)},
      {"view_bg_color", cssColour(p.surface)},
      {"view_fg_color", cssColour(p.fg)},
      {"card_bg_color", cssColour(p.surface)},
      {"popover_bg_color", cssColour(p.surface)},
      {"popover_fg_color", cssColour(p.fg)},
      {"headerbar_bg_color", cssColour(p.canvas)},
      {"headerbar_fg_color", cssColour(p.fg)},
      {"dialog_bg_color", cssColour(p.canvas)},
      {"dialog_fg_color", cssColour(p.fg)},
  };
  std::string text;
  for (const auto& [name, value] : colours) text += define(name, value);
  text += define("quor_accent_text", cssColour(accentText(p, dark, theme.highContrast)));
  text += define("quor_accent_soft_hover", cssColour(quietHoverFill(p)));
  // Text and fill are taken from one call because they belong together: a grey accent changes
  // both.
  const Selection selected = selection(p, dark, theme.highContrast);
  text += define("quor_selected_fg", cssColour(selected.text));
  text += define("quor_selected_fill", cssColour(selected.fill));
  text += define("quor_fg3_on_selected", cssColour(faintTextOnSelection(p)));
  // The hover red of destructive pills is a literal in `controlRules`, so a change of
  // `destructiveRed` does not carry it along.
  text += define("quor_destructive", cssColour(destructiveRed));
  // libadwaita's own success, warning and error colours are made for its own canvas, on which
  // ours leave them short of the contrast small text needs; everything that names them takes ours.
  const std::pair<const char*, HexColor> meanings[]{
      {"success", successGreen}, {"warning", warningOrange}, {"error", errorRed}};
  // Each shade is worked out once and given two names, such as `quor_success` for our own rules
  // and `success_color` for libadwaita's, so both draw the same colour.
  for (const auto& [meaning, hue] : meanings) {
    const std::string shade = cssColour(readableShade(p, dark, hue));
    text += define(std::string("quor_") + meaning, shade) + define(std::string(meaning) + "_color", shade);
  }
  text += define("quor_fg3_on_tint", cssColour(faintTextOnTint(p, dark)));
  text += define("quor_brand_on_tint", cssColour(brandOnTint(p, dark)));
  text += define("quor_field", cssColour(fieldFill(p)));
  text += define("quor_placeholder", cssColour(placeholderText(p)));
  // The style names become part of the colour names, as in `quor_dimmed_prominent_fill`, and have
  // to match those in `controlRules`. Each fill is the one that style wears while it is enabled,
  // since dimmed() fades it from there.
  const std::pair<const char*, HexColor> fills[]{
      {"prominent", p.accent}, {"quiet", p.accentSoft}, {"destructive", destructiveRed}};
  for (const auto& [style, fill] : fills) {
    const Dimmed off = dimmed(p, fill);
    text += define(std::string("quor_dimmed_") + style + "_fill", cssColour(off.fill));
    text += define(std::string("quor_dimmed_") + style + "_text", cssColour(off.text));
  }
  return text;
}

// The text depends on the theme alone, which is what lets `ThemeRoot` keep one provider for each
// combination of id, scheme and contrast.
std::string css(const Theme& theme) { return colourDefinitions(theme) + controlRules; }

// Holds no definitions of its own: the names are resolved through the sheet from css() that is
// installed beside it, so one text serves all themes. The edges stand out because `quor_line` and
// `quor_accent_text` are by then the strengthened colours, from highContrast() and accentText().
std::string highContrastRules() {
  // Above every view's own sheet, which may take an edge away that high contrast puts back.
  return R"css(
/* Every control and card stands apart from what it lies on by an edge of the line colour, which
   reads at 3:1 there; a control that carries the accent is edged in it. */
.quor-pill.quiet, .quor-active-chip, .quor-capsules > button:checked, .quor-header-toggle button.selected {
  box-shadow: inset 0 0 0 1px @quor_accent_text;
}
.quor-capsules > button, button.quor-glass-button, menubutton.quor-glass-button > button, .quor-header-toggle,
button.quor-menu-item:hover, .quor-skeleton-tile, .quor-skeleton-line {
  box-shadow: inset 0 0 0 1px @quor_line;
}
.quor-glass { border-color: @quor_line; }
.quor-filter-chip.selected { box-shadow: inset 0 0 0 1px @quor_fg; }
)css";
}

}  // namespace quor::ThemeStyleSheet
