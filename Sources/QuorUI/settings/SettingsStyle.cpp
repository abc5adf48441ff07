/*
 * Holds the look of the settings page as one CSS string and installs it together with the
 * browser's rules. Widgets meet these rules through class names alone, so a class renamed here
 * must also be renamed where `add_css_class` sets it. Apart from the white switch slider, colours
 * are theme names that this string uses but does not define.
 */
#include "QuorUI/settings/SettingsStyle.hpp"

#include "QuorUI/browser/BrowserStyle.hpp"
#include "QuorUI/window/ViewStyle.hpp"

namespace quor::SettingsStyle {
namespace {

// Order matters where selectors weigh the same. `.selected` follows `:hover` on a rail row, so the
// chosen row keeps its fill under the pointer; `:hover` follows `:checked` on a theme card, so the
// tint changes while the accent ring stays. The rail has no top padding because the page sets a
// top margin, and its 24px sides match `railPadding`, which the page adds twice to the rail's
// width. Rules that begin with `.quor-settings` and a space reach plain switches, dropdowns and
// segmented buttons inside the page only.
constexpr const char* settingsStyleCss = R"css(
.quor-settings-rail { padding: 0 24px 24px 24px; }
button.quor-settings-rail-row {
  background: none; border: none; box-shadow: none; min-height: 0;
  padding: 8px 12px; border-radius: 10px; color: @quor_fg;
  font-size: 13px; font-weight: 500;
}
button.quor-settings-rail-row:hover { background-color: alpha(@quor_fg, 0.05); }
button.quor-settings-rail-row.selected { color: @quor_selected_fg; background-color: @quor_selected_fill; }
button.quor-settings-rail-row image { -gtk-icon-size: 16px; }

.quor-settings-card-title { font-size: 15px; font-weight: 600; color: @quor_fg; }
.quor-settings-card-content { padding: 18px; }
.quor-settings-footer { font-size: 12px; color: @quor_fg3; }
.quor-settings-caption { font-size: 12px; color: @quor_fg3; }
.quor-settings-secondary { color: @quor_fg2; }
.quor-settings-label { color: @quor_fg; }
.quor-settings-strong { font-size: 13px; font-weight: 500; color: @quor_fg; }
.quor-settings-message { font-size: 13px; color: @quor_fg2; }
.quor-settings-message.error, .quor-settings-error { color: @quor_error; }
.quor-settings-error { font-size: 12px; }
.quor-settings-hint { font-size: 12px; }
.quor-settings-warning, .quor-settings-warning image { color: @quor_warning; }
/* A wrapping line beside a symbol measures a pixel shorter without a width than with one;
   a floor keeps both measures the same. */
.quor-settings-symbol-text { min-height: 18px; }
.quor-settings-divider { background-color: @quor_line; min-height: 1px; }
.quor-settings-mono { font-family: monospace; font-size: 12px; }
.quor-settings-dimmed { opacity: 0.5; }

.quor-settings dropdown > button {
  background-color: @quor_canvas; box-shadow: inset 0 0 0 1px @quor_line; border-radius: 8px; color: @quor_fg;
}
.quor-settings .quor-segmented > button {
  padding: 5px 14px; border: none; background-color: @quor_canvas; color: @quor_fg;
  box-shadow: inset 0 0 0 1px @quor_line;
}
.quor-settings .quor-segmented > button:hover:not(:checked) { background-color: mix(@quor_canvas, @quor_fg, 0.05); }
.quor-settings .quor-segmented > button:checked { background-color: @quor_accent; color: @quor_on_accent; box-shadow: none; }
.quor-settings .quor-segmented > button image { -gtk-icon-size: 14px; }
.quor-settings switch:checked { background-color: @quor_accent; }
.quor-settings switch:checked > slider { background-color: #ffffff; }

.quor-swatch-theme-mark { color: @quor_on_accent; -gtk-icon-size: 14px; }
button.quor-swatch { background: none; border: none; box-shadow: none; padding: 0; min-width: 0; min-height: 0; border-radius: 999px; }

button.quor-theme-card {
  background-color: @quor_canvas;
  border-radius: 16px;
  padding: 10px;
  box-shadow: inset 0 0 0 1px @quor_line;
  border: none;
  min-height: 0;
}
button.quor-theme-card:checked { background-color: @quor_canvas; box-shadow: inset 0 0 0 2px @quor_accent; }
button.quor-theme-card:hover { background-color: mix(@quor_canvas, @quor_fg, 0.03); }
/* A cell is as wide as its card: two cards of the least width fit side by side where the
   narrowest window leaves the settings their least room. */
flowbox.quor-theme-grid > flowboxchild { padding: 0; }
.quor-theme-card-name { font-size: 13px; font-weight: 600; color: @quor_fg; }
.quor-theme-card-check { color: @quor_accent; -gtk-icon-size: 16px; }
)css";

}  // namespace

// The page and each card call this from their constructors, so it runs again whenever a section is
// built and must stand repeated calls.
void install() {
  BrowserStyle::install();
  ViewStyle::install(settingsStyleCss);
}

}  // namespace quor::SettingsStyle
