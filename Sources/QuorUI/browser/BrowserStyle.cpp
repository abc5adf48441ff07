/*
 * Holds the browser's look as one CSS string and hands it to GTK for the default display. Widgets
 * never refer to this code by type: they opt in by adding a class name, as `CardRows` does with
 * `quor-card-rows`, so renaming a selector means renaming the class where it is added. Colours
 * such as `@quor_surface` are not defined in the sheet, which depends on the theme supplying them.
 * `CardRows` calls `install()` from its constructor, so repeated calls are normal and do nothing
 * after the first success.
 */
#include "QuorUI/browser/BrowserStyle.hpp"

#include <gtkmm.h>

#include "QuorUI/design/DesktopTextSize.hpp"

namespace quor::BrowserStyle {
namespace {

// GTK parses this text at run time, so notes inside it must be CSS comments, and a mistake in a
// rule does not stop the build. Order matters where selectors weigh the same: `:checked` follows
// `:hover`, so a checked capsule under the pointer keeps its accent colours, and the filter
// panel's `4px 9px` comes after the `.nested` and `.squeezes` paddings and wins over both. Sizes
// hang together too: the nested track's 9px radius less its 2px padding gives its buttons' 7px,
// and the header circle's 38px plus a 1px border each side makes 40px.
constexpr const char* browserStyleCss = R"css(
/* A text area: the surface with a touch of the text colour and a hairline, never a grey that
   looks disabled. */
.quor-log-view {
  background-color: mix(@quor_surface, @quor_fg, 0.035);
  border-radius: 14px;
  box-shadow: inset 0 0 0 1px @quor_line;
}
/* The log read by its caret shows where the keys go, as a text field does. */
.quor-log-panel .quor-log-view:focus-within { box-shadow: inset 0 0 0 2px @quor_accent; }
.quor-log-text, .quor-log-text text { background-color: transparent; font-size: 11px; }
.quor-log-text text { color: @quor_fg; }
.quor-placeholder-icon { color: @quor_fg3; }
.quor-placeholder-title { font-size: 17px; font-weight: 700; color: @quor_fg; }
.quor-placeholder-description { color: @quor_fg2; }

.quor-status-dot { border-radius: 999px; min-width: 8px; min-height: 8px; }
.quor-status-dot.yellow { background-color: #e5a50a; }
.quor-status-dot.red { background-color: #e01b24; }
.quor-status-dot.gray { background-color: #9a9996; }
.quor-status-title { font-size: 13px; font-weight: 500; color: @quor_fg; }
.quor-status-text { font-size: 13px; color: @quor_fg2; }
.quor-status-text.failed { color: @error_color; }
.quor-status-open { font-size: 13px; font-weight: 600; color: @quor_accent; padding: 0 4px; min-height: 0; }

.quor-capsules > button {
  padding: 5px 12px; min-height: 0; border-radius: 999px; border: none; box-shadow: none;
  background: none; color: @quor_fg2; font-weight: 500;
}
.quor-capsules > button:hover { background-color: alpha(@quor_fg, 0.06); color: @quor_fg; }
.quor-capsules > button:checked { background-color: @quor_accent_soft; color: @quor_accent_text; font-weight: 600; }
.quor-capsules.nested { background-color: alpha(@quor_fg, 0.06); border-radius: 9px; padding: 2px; }
.quor-capsules.nested > button { border-radius: 7px; padding: 3px 14px; font-size: 12px; }
.quor-capsules.nested > button:checked {
  background-color: @quor_surface; color: @quor_fg;
  box-shadow: 0 1px 2px alpha(black, 0.14), inset 0 0 0 1px alpha(@quor_line, 0.8);
}
/* The rest of the side room is the picker's to give up (SegmentedPicker::squeezeWhenNarrow). */
.quor-capsules.squeezes > button { padding-left: 4px; padding-right: 4px; }

.quor-pill-button { padding: 0; min-height: 0; min-width: 0; background: none; box-shadow: none; }

.quor-card-name { font-size: 15px; font-weight: 600; color: @quor_fg; }
.quor-card-subtitle { font-size: 13px; color: @quor_fg2; }
.quor-card-chevron { color: @quor_fg3; }
.quor-glyph-chip { border-radius: 999px; box-shadow: 0 0 0 1.5px @quor_surface; }
.quor-target-title { font-size: 14px; font-weight: 600; color: @quor_fg; }
.quor-target-folder { font-size: 12px; color: @quor_fg2; }
.quor-folder-title { font-size: 15px; font-weight: 700; color: @quor_fg; }
.quor-folder-text { color: @quor_fg2; }
.quor-detail-title { font-size: 32px; font-weight: 800; color: @quor_fg; }
.quor-detail-subtitle { font-size: 17px; color: @quor_fg2; }
.quor-inspector { background-color: @quor_surface; border-left: 1px solid @quor_line; }

.quor-filter-panel { }
.quor-filter-title { font-size: 15px; font-weight: 600; color: @quor_fg; }
.quor-filter-section { font-size: 11px; font-weight: 600; color: @quor_fg3; }
.quor-filter-note { font-size: 11px; color: @quor_fg3; }
.quor-clear-all { font-size: 13px; font-weight: 600; color: @quor_accent; padding: 6px 4px; min-height: 0; }
.quor-filter-chip { border-radius: 999px; padding: 5px 11px; min-height: 0; font-size: 13px; font-weight: 500;
  background: @quor_canvas; color: @quor_fg; box-shadow: inset 0 0 0 1px @quor_line; }
.quor-filter-chip.selected { background: @quor_accent; color: @quor_on_accent; box-shadow: none; }
/* A chip's colours turn about as fast as its selection spring (0.25 s, critically damped) settles. */
button.quor-filter-chip { transition: 260ms cubic-bezier(0.25, 0.7, 0.3, 1); transition-property: background-color, color, box-shadow; }
/* A short slider keeps one row of frameworks from being held as tall as a whole scrollbar. */
.quor-framework-scroller > scrollbar.vertical slider { min-height: 12px; }
/* The panel's pickers fit its fixed width: lighter, tighter segments. */
.quor-filter-panel .quor-capsules > button { padding: 4px 9px; }
.quor-active-chip { border-radius: 999px; padding: 6px 12px; min-height: 0; font-size: 13px; font-weight: 500;
  background: @quor_accent_soft; color: @quor_accent_text; box-shadow: none; }
.quor-header-circle { border-radius: 999px; min-width: 38px; min-height: 38px; padding: 0; color: @quor_fg;
  background-color: alpha(@quor_surface, 0.72); border: 1px solid alpha(@quor_fg, 0.08); }
.quor-filter-badge { font-size: 10px; font-weight: 700; color: @quor_on_accent; background: @quor_accent;
  border-radius: 999px; min-width: 16px; min-height: 16px; }

.quor-outline-row { border-radius: 10px; }
.quor-outline-row.hovering { background-color: alpha(@quor_accent_soft, 0.6); }
.quor-outline-chevron { color: @quor_fg3; padding: 0; min-height: 0; min-width: 0; }
.quor-outline-row.expanded .quor-outline-chevron image { -gtk-icon-transform: rotate(90deg); }
.quor-outline-main { padding: 0; min-height: 0; }
.quor-outline-name { color: @quor_fg; font-weight: normal; }
.quor-outline-glyph { color: @quor_fg3; }
.quor-status-dot.green { background-color: #2ec27e; }

listview.quor-card-rows { background: none; }
listview.quor-card-rows > row { padding: 0; margin: 0; background: none; border: none; outline: none; }
)css";

}  // namespace

// Adds the sheet to whichever display is the default at the first call that finds one. The flag is
// a plain static without a lock, so calls belong on the GTK thread, like the widget constructors
// they come from.
void install() {
  static bool installed = false;
  const auto display = Gdk::Display::get_default();
  // Without a display the flag stays false, so a call made before GTK has opened one costs nothing
  // and a later call still installs the rules.
  if (installed || !display) return;
  // The local reference may end with this function, since GTK keeps its own to a provider added to
  // a display. Priority is compared before selector weight: at 601, one above the application
  // level of 600, these rules beat any at that level, however specific, and whichever provider was
  // added first.
  auto provider = DesktopTextSize::provider(browserStyleCss);
  // Above the theme's provider, whose colours these rules read.
  Gtk::StyleContext::add_provider_for_display(display, provider, GTK_STYLE_PROVIDER_PRIORITY_APPLICATION + 1);
  // Set last, once the provider is in place; a second registration would only make GTK match the
  // same rules twice.
  installed = true;
}

}  // namespace quor::BrowserStyle
