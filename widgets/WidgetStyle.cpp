/*
 * Keeps the look of the widgets in one style sheet, a string that is handed to ViewStyle. Its
 * rules take hold only through class names that widget code adds, so a class renamed on one side
 * silently loses its style. The @quor_ colours must be defined by another sheet, while the
 * gradient's colours are written out here. The play badge repeats `Brand::stops` in steps of 255:
 * 0.455 becomes 116 and 0.812 becomes 207. The service capsule uses the last stop, 130,40,16, so a
 * change to the stops has to be made here as well.
 */
#include "widgets/WidgetStyle.hpp"

#include "QuorUI/window/ViewStyle.hpp"

namespace quor::WidgetStyle {
namespace {

// Sizes follow the desktop widget type scale: caption 10, callout 12, headline 13, title 15.
constexpr const char* rules = R"css(
window.quor-widget-window { background: none; box-shadow: none; }
.quor-widget { border-radius: 22px; }

.quor-widget-header { color: @quor_brand_on_tint; }
.quor-widget-header.light { color: #ffffff; }
.quor-widget-header label { font-size: 10px; font-weight: 800; letter-spacing: 0.8px; }
.quor-widget-header image { -gtk-icon-size: 11px; }

.quor-widget-live-count { font-size: 30px; font-weight: 800; color: #ffffff; }
.quor-widget-live-word { font-size: 12px; font-weight: 600; color: #ffffff; }
.quor-widget-quiet-title { font-size: 15px; font-weight: 700; color: #ffffff; }
.quor-widget-quiet-hint { font-size: 10px; color: #ffffff; }
.quor-widget-more { font-size: 10px; font-weight: 600; color: #ffffff; }
.quor-widget-row { padding: 0 4px; }
/* A row is small text wherever it sits on the gradient, whose light end no white text reads on:
   its capsule is the gradient's deep end, laid over it far enough that its texts read at 4.5:1. */
.quor-widget-service { background-color: rgba(130,40,16,0.6); border-radius: 999px; padding: 4px 8px; }
.quor-widget-service-name { font-size: 10px; font-weight: 600; color: #ffffff; }
.quor-widget-service-address { font-size: 10px; font-family: monospace; color: rgba(255,255,255,0.85); }
/* A large widget's rows take a step of its room: eight of them still fit under the count. */
.quor-widget-large .quor-widget-service { padding: 6px 10px; }
.quor-widget-large .quor-widget-service-name { font-size: 12px; }
.quor-widget-large .quor-widget-service-address { font-size: 11px; }
.quor-widget-status-dot {
  min-width: 7px; min-height: 7px; border-radius: 999px;
  background-color: #33d17a; box-shadow: 0 0 3px #33d17a;
}

button.quor-widget-launch {
  background: @quor_accent_soft; border: none; box-shadow: none;
  border-radius: 10px; padding: 6px 7px; min-height: 0; min-width: 0;
}
button.quor-widget-launch:hover { background: mix(@quor_accent_soft, @quor_accent, 0.12); }
button.quor-widget-launch:active { background: mix(@quor_accent_soft, @quor_accent, 0.22); }
.quor-widget-launch-name { font-size: 10px; font-weight: 600; color: @quor_fg; }
.quor-widget-play {
  min-width: 18px; min-height: 18px; border-radius: 999px; color: #ffffff;
  background-image: linear-gradient(to bottom right, rgb(255,116,64), rgb(207,63,14), rgb(130,40,16));
}
image.quor-widget-play { -gtk-icon-size: 8px; }
.quor-widget-running-mark { min-width: 18px; min-height: 18px; border-radius: 999px; background-color: alpha(#33d17a, 0.22); }

.quor-widget-notice { margin: 4px; }

.quor-widget-headline { font-size: 13px; font-weight: 700; color: @quor_fg; }
.quor-widget-caption { font-size: 10px; color: @quor_fg2; }

.quor-widget-open-count { font-size: 26px; font-weight: 800; color: @quor_fg; }
.quor-widget-open-word { font-size: 10px; font-weight: 600; color: @quor_fg2; }
.quor-widget-task-mark { -gtk-icon-size: 10px; color: @quor_fg3_on_tint; }
.quor-widget-task-mark.quor-task-circle { font-size: 9px; box-shadow: inset 0 0 0 2px @quor_fg3_on_tint; }
.quor-widget-task-mark.done { color: @quor_accent; }
.quor-widget-task-title { font-size: 10px; font-weight: 500; color: @quor_fg; }
.quor-widget-task-title.done { color: @quor_fg2; text-decoration-line: line-through; }
.quor-widget-task-project { font-size: 9px; color: @quor_fg3_on_tint; }
.quor-widget-row:focus-visible { box-shadow: inset 0 0 0 2px @quor_accent; border-radius: 6px; }
.quor-widget-service:focus-visible { box-shadow: inset 0 0 0 2px #ffffff; border-radius: 999px; }
)css";

}  // namespace

// The order of the rules matters where two of equal weight meet on one element. A row that also
// has the service class takes its padding and its white focus ring from the service rules because
// they come after the row rules; moved above them, they would lose. The large-widget rules name
// two classes and win wherever they stand. To the compiler the sheet is only text, so a mistyped
// rule shows up first when GTK parses it at run time.
void install() { ViewStyle::install(rules); }

}  // namespace quor::WidgetStyle
