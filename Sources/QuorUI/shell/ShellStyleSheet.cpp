/*
 * Holds the quick panel's CSS as one string and attaches it to the default display. The string
 * goes through DesktopTextSize to become a style provider, which is then registered for the whole
 * display, so widgets pick the rules up by CSS class alone. A flag local to the process keeps
 * repeated calls from stacking the same sheet.
 */
#include "QuorUI/shell/ShellStyleSheet.hpp"

#include <gtkmm.h>

#include "QuorUI/design/DesktopTextSize.hpp"

namespace quor::ShellStyleSheet {
namespace {

// GTK marks a window solid-csd where it cannot draw a shadow around it; that rule swaps the
// rounded, shadowed edge for a square one with a 1 px border. State classes such as live and
// failed win over the plain subtitle colour by being more specific, not by their order. The Open
// symbol's margins make its 16 px count as 16 - 3 - 3 = 10 px of height in the layout.
constexpr const char* shellStyleSheetCss = R"css(
window.quick-panel { background-color: @quor_canvas; color: @quor_fg; border-radius: 14px; }
window.quick-panel.csd { box-shadow: 0 10px 28px rgba(0,0,0,0.24), 0 0 0 1px alpha(@quor_fg, 0.16); }
window.quick-panel.solid-csd { border-radius: 0; padding: 0; margin: 0; box-shadow: none; border: 1px solid alpha(@quor_fg, 0.22); }
.quick-panel-content { color: @quor_fg; }
.quick-divider { background-color: @quor_line; min-height: 1px; }
.quick-greeting { font-size: 15px; font-weight: 600; color: @quor_fg; }
.quick-count { font-size: 12px; color: @quor_fg2; }
.quick-section-title { font-size: 11px; font-weight: 700; letter-spacing: 0.6px; color: @quor_fg3; }
.quick-row { border-radius: 12px; }
.quick-task-row { border-radius: 10px; }
.quick-row:hover, .quick-task-row:hover { background-color: alpha(@quor_accent_soft, 0.7); }
.quick-name { font-size: 13px; font-weight: 600; color: @quor_fg; }
.quick-subtitle { font-size: 12px; color: @quor_fg2; }
.quick-subtitle.live { color: @quor_success; }
.quick-subtitle.failed { color: @error_color; }
button.quick-done { background: none; box-shadow: none; min-width: 24px; min-height: 24px; padding: 0; }
button.quick-done .quor-task-circle { font-size: 13px; }
.quick-task-row:hover button.quick-done .quor-task-circle { box-shadow: inset 0 0 0 2px @quor_accent; }
button.quick-done:active { transform: scale(0.95); }
.quick-task-title { font-size: 13px; font-weight: 500; color: @quor_fg; }
.quick-task-project { font-size: 11px; color: @quor_fg3; }
button.quick-link { color: @quor_accent; background: none; box-shadow: none; padding: 0 2px; min-height: 0; }
button.quick-link.footer { font-size: 13px; font-weight: 500; }
button.quick-link.more { font-size: 12px; font-weight: 600; }
button.quick-link:hover { color: @quor_accent_hover; }
/* A list held at the panel's limit ends on a whole row; the edge it goes on past is shaded in the
   list's inset, where no row reaches, so a row under it is neither cut nor faded. */
scrolledwindow.quick-list > undershoot.bottom, scrolledwindow.quick-list > undershoot.top {
  background-size: 100% 8px; background-repeat: no-repeat;
}
scrolledwindow.quick-list > undershoot.bottom {
  background-image: linear-gradient(to top, alpha(@quor_fg, 0.18), alpha(@quor_fg, 0)); background-position: bottom;
}
scrolledwindow.quick-list > undershoot.top {
  background-image: linear-gradient(to bottom, alpha(@quor_fg, 0.18), alpha(@quor_fg, 0)); background-position: top;
}
/* The browser symbol is drawn on the 16 px grid it is made for, sharp; it reaches into the
   capsule's padding so the capsule keeps its height. */
.quick-open .quor-pill image { -gtk-icon-size: 16px; margin: -3px 0 -3px -2px; }
/* A running row holds Open and Stop, each with its symbol, beside the whole address: the panel's
   capsules are a little narrower than the window's. */
.quick-row .quor-pill { padding-left: 12px; padding-right: 12px; }
.quick-empty-title { font-size: 13px; font-weight: 600; color: @quor_fg; }
.quick-empty-text { font-size: 12px; color: @quor_fg2; }
)css";

}  // namespace

void install() {
  static bool installed = false;
  auto display = Gdk::Display::get_default();
  // Without a display the call returns with the flag still false, so a later call, once a display
  // is open, can still install the rules.
  if (installed || !display) return;
  // The local reference may go at the end of the call: the display keeps its own to the provider.
  auto provider = DesktopTextSize::provider(shellStyleSheetCss);
  // Above the theme's sheet, which defines the colours these rules name.
  Gtk::StyleContext::add_provider_for_display(display, provider, GTK_STYLE_PROVIDER_PRIORITY_APPLICATION + 1);
  // Set last, so it is true only after the provider has really been added.
  installed = true;
}

}  // namespace quor::ShellStyleSheet
