/*
 * Holds the AI views' stylesheet and the small helpers that build their symbols and colours. Views
 * install the rules in their constructors and then refer to them by class name. Colours take two
 * paths: widgets styled by class get them from the rules, while code that needs a colour value,
 * such as a run card's badge, asks green() or red() with the current theme. Both paths mix the
 * same base and share, so they must be changed together.
 */
#include "QuorUI/ai/AIStyle.hpp"

#include "QuorUI/design/accessibility/AccessibleName.hpp"
#include "QuorUI/design/Symbols.hpp"
#include "QuorUI/design/WrappingText.hpp"
#include "QuorUI/window/ViewStyle.hpp"

namespace quor::AIStyle {
namespace {

// The platform colours and how far they lean towards the text colour; the rules below mix
// the same amounts, so drawn and styled colours agree.
const char* const greenBase = "#2ec27e";
const char* const redBase = "#e01b24";
// These shares and the two bases are written out again in `.quor-ai-good` and `.quor-ai-bad`,
// because the stylesheet is a plain string that cannot read C++ constants. Orange has no constant
// here: it exists in `.quor-ai-warn` alone.
constexpr double greenToText = 0.4, redToText = 0.25;

// The `@quor_` colours are used but not defined here, so another sheet on the display has to
// supply them. Outlines are inset shadows, not borders: a tile's ring grows from 1 to 2 px on
// selection without moving its content. A tile's main button has 10 px of bottom padding because a
// row of buttons follows it; a `bare` tile gets 16 px to match the other sides. Tone rules weigh
// the same as other single-class rules, so their place at the end is what decides.
constexpr const char* aiStyleCss = R"css(

.quor-ai-tile { background: @quor_surface; border-radius: 18px; box-shadow: inset 0 0 0 1px @quor_line; }
.quor-ai-tile.selected { box-shadow: inset 0 0 0 2px @quor_accent; }
button.quor-ai-tile-main {
  background: none; border: none; box-shadow: none; border-radius: 18px;
  padding: 16px 16px 10px 16px; min-height: 0; color: @quor_fg; font-weight: normal;
}
.quor-ai-tile.bare button.quor-ai-tile-main { padding-bottom: 16px; }
.quor-ai-tile-buttons { margin: 0 16px 14px 16px; }
.quor-ai-tile-icon {
  min-width: 36px; min-height: 36px; border-radius: 10px;
  background: @quor_accent_soft; color: @quor_accent;
}
.quor-ai-tile-icon image { -gtk-icon-size: 17px; }
.quor-ai-tile.selected .quor-ai-tile-icon { background: @quor_accent; color: @quor_on_accent; }
.quor-ai-tile-check { color: @quor_accent; -gtk-icon-size: 18px; }
.quor-ai-tile-name { font-size: 15px; font-weight: 600; color: @quor_fg; }
.quor-ai-caption { font-size: 12px; }
.quor-ai-caption2 { font-size: 11px; }
.quor-ai-faint { color: @quor_fg3; }
.quor-ai-secondary { color: @quor_fg2; }
button.quor-ai-text-button {
  background: none; border: none; box-shadow: none; min-height: 0; min-width: 0; padding: 2px 0;
  font-size: 12px; font-weight: 600; color: @quor_accent;
}
button.quor-ai-text-button:hover { color: @quor_accent_hover; }

.quor-ai-heading { font-size: 15px; font-weight: 600; color: @quor_fg; }
.quor-ai-callout { font-size: 13px; }
/* Drawn as every text field is (`TextField::area`: its fill, hairline and focus ring), rounder. */
.quor-ai-editor { border-radius: 12px; padding: 8px; }
.quor-ai-editor.bordered { background: @quor_surface; }
.quor-ai-editor textview, .quor-ai-editor textview text { background: transparent; color: @quor_fg; font-size: 14px; }
.quor-ai-editor .quor-ai-placeholder { color: @quor_fg3; font-size: 14px; }
/* A short slider: a one-line field is not held as tall as a whole scrollbar. */
.quor-ai-editor scrollbar.vertical slider { min-height: 8px; }
.quor-ai-label { font-size: 13px; color: @quor_fg2; }
menubutton.quor-ai-menu > button {
  padding: 4px 12px; min-height: 0; border-radius: 999px; font-weight: 600; color: @quor_fg;
  background: @quor_canvas; box-shadow: inset 0 0 0 1px @quor_line;
}
.quor-ai-panel menubutton.quor-ai-menu > button { background: @quor_surface; }
menubutton.quor-ai-menu > button:hover { background: mix(@quor_canvas, @quor_fg, 0.05); }
menubutton.quor-ai-menu > button image { -gtk-icon-size: 13px; }
.quor-ai-menu-items button { padding: 6px 10px; min-height: 0; }
.quor-ai-menu-items button label { font-weight: normal; }

.quor-run-glyph { min-width: 30px; min-height: 30px; border-radius: 8px; background: @quor_accent; color: @quor_on_accent; }
.quor-run-glyph image { -gtk-icon-size: 15px; }
.quor-run-title { font-size: 13px; font-weight: 600; color: @quor_fg; }
.quor-run-working { font-size: 12px; font-weight: 600; color: @quor_accent; }
.quor-run-working spinner { color: @quor_accent; min-width: 14px; min-height: 14px; }
.quor-run-task { background: @quor_accent; color: @quor_on_accent; border-radius: 14px; padding: 8px 12px; font-size: 13px; }
.quor-run-steps { background: @quor_canvas; border-radius: 10px; padding: 10px; }
.quor-run-step { font-size: 12px; color: @quor_fg; }
.quor-run-step.tool { font-family: monospace; color: @quor_accent; }
.quor-run-step.result { font-weight: 600; }
.quor-run-step image { -gtk-icon-size: 12px; }
.quor-run-step-list, .quor-run-step-list > row { background: none; padding: 0; }
.quor-run-step-list > row { padding: 2px 0; }
.quor-run-failure { font-size: 13px; }
.quor-run-failure image { -gtk-icon-size: 13px; }
.quor-run-answer { background: @quor_accent_soft; border-radius: 14px; padding: 12px; }
.quor-run-answer label { font-size: 13px; color: @quor_fg; }
.quor-run-answer image { color: @quor_accent; -gtk-icon-size: 12px; }

.quor-run-entry { transition: opacity 400ms ease-out; }
.quor-run-entry.arriving { opacity: 0; }

.quor-ai-panel { background: @quor_canvas; }
.quor-ai-panel-badge { min-width: 30px; min-height: 30px; border-radius: 999px; background: @quor_accent; color: @quor_on_accent; }
.quor-ai-panel-badge image { -gtk-icon-size: 13px; }
button.quor-ai-plain { background: none; border: none; box-shadow: none; min-height: 24px; min-width: 24px; padding: 2px; color: @quor_fg2; border-radius: 6px; }
button.quor-ai-plain:hover { background: alpha(@quor_fg, 0.06); }
.quor-ai-runs-heading { font-size: 12px; font-weight: 600; color: @quor_fg3; letter-spacing: 0.4px; }
.quor-ai-panel .quor-segmented > button { padding: 4px 8px; }

/* Last, so a tone wins over the colour of the part it marks. */
.quor-ai-good { color: mix(#2ec27e, @quor_fg, 0.4); }
.quor-ai-bad { color: mix(#e01b24, @quor_fg, 0.25); }
.quor-ai-warn { color: mix(#e66100, @quor_fg, 0.3); }
)css";

// Moves each channel the given share of the way from the base to the theme's text colour: 0 would
// keep the base, 1 would give the text colour. With white text and 0.4, the green's red channel
// goes from 46 to 46 + (255 - 46) * 0.4, about 130; with black text it falls to about 28. So the
// result lightens on dark themes and darkens on light ones.
Gdk::RGBA mixedTowardsText(const char* base, const Theme& theme, double toText) {
  Gdk::RGBA colour(base);
  const Gdk::RGBA text = theme.fg();
  // No alpha is passed, so the result is opaque even if the theme's text colour is not.
  colour.set_rgba(colour.get_red() + (text.get_red() - colour.get_red()) * toText,
                  colour.get_green() + (text.get_green() - colour.get_green()) * toText,
                  colour.get_blue() + (text.get_blue() - colour.get_blue()) * toText);
  return colour;
}

// The first line of the 12 and 13 px texts the symbols lead.
constexpr int leadLineHeight = 17;

}  // namespace

void install() { ViewStyle::install(aiStyleCss); }

// The value is fixed for the theme passed in. Callers must ask again when the theme changes, as
// the run card does by running syncStatus() from applyTheme().
Gdk::RGBA green(const Theme& theme) { return mixedTowardsText(greenBase, theme, greenToText); }

Gdk::RGBA red(const Theme& theme) { return mixedTowardsText(redBase, theme, redToText); }

// The image is pinned to the top of its row and made as tall as one line, and it centres its icon
// within that height. A 12 px icon in 17 px thus has 2.5 px above and below, which puts it level
// with the first line however many lines follow. A width of -1 leaves the width to the icon.
void leadText(Gtk::Image& symbol, int width) {
  symbol.set_valign(Gtk::Align::START);
  symbol.set_size_request(width, leadLineHeight);
}

void wrapping(Gtk::Label& label) { WrappingText::apply(label); }

// The square's size comes from the class's min-width and min-height: `quor-run-glyph` gives 30 by
// 30 px around a 15 px icon, so 7.5 px on each side. A class without them would leave a box just
// as large as its icon. The result is managed, so the caller must put it into a container, which
// then owns it.
Gtk::Box* symbolSquare(std::string_view symbol, const char* cssClass) {
  auto* square = Gtk::make_managed<Gtk::Box>();
  square->add_css_class(cssClass);
  auto* image = symbolImage(symbol);
  // A horizontal box gives a child that does not expand its natural width at the leading edge;
  // expanding first gives the image the whole width to be centred in.
  image->set_hexpand(true);
  image->set_halign(Gtk::Align::CENTER);
  square->append(*image);
  // The image's wish to expand stays inside the square.
  square->set_hexpand(false);
  // With the default fill alignment a taller or wider parent would stretch the square, and its
  // background with it.
  square->set_halign(Gtk::Align::START);
  square->set_valign(Gtk::Align::CENTER);
  return square;
}

Gtk::Image* symbolImage(std::string_view symbol) {
  auto* image = Gtk::make_managed<Gtk::Image>();
  image->set_from_icon_name(Symbols::iconName(symbol));
  // The symbol repeats what nearby text says, as beside a run card's title, so it is marked as
  // decoration and not given a name.
  AccessibleName::decorative(*image);
  return image;
}

}  // namespace quor::AIStyle
