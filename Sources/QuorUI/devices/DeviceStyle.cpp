/*
 * Holds the style rules of the device views as one CSS string, hands it to ViewStyle, and gives
 * the running green to code that needs it as a colour value. The views opt in by class name, and a
 * state is switched by adding or removing a second class, such as running on a dot or shown on a
 * row. Colours such as @quor_fg and @quor_accent are used but not defined in the string, so it
 * depends on other style sheets for them.
 */
#include "QuorUI/devices/DeviceStyle.hpp"

#include "QuorUI/window/ViewStyle.hpp"

namespace quor::DeviceStyle {
namespace {

// Font roles: headline 15 bold, callout 13, caption 12, caption2 11.
constexpr const char* deviceStyleCss = R"css(
.quor-device-headline { font-size: 15px; font-weight: 700; color: @quor_fg; }
.quor-device-picker-heading:focus-visible { outline: 2px solid @quor_accent; outline-offset: 2px; border-radius: 6px; }
.quor-device-callout { font-size: 13px; color: @quor_fg; }
.quor-device-callout.secondary { color: @quor_fg2; }
.quor-device-caption { font-size: 12px; color: @quor_fg3; }
.quor-device-caption.secondary { color: @quor_fg2; }
.quor-device-medium { font-weight: 500; }
.quor-device-heading { font-size: 11px; font-weight: 700; letter-spacing: 0.6px; color: @quor_fg3; }
.quor-device-symbol { color: @quor_fg2; }
.quor-device-running { font-size: 12px; font-weight: 600; color: @success_color; }
.quor-device-divider { background-color: @quor_line; min-height: 1px; }

button.quor-device-choice {
  background-color: @quor_accent_soft; border-radius: 10px; padding: 8px; min-height: 0;
  box-shadow: none; border: none; color: @quor_fg; font-weight: normal;
}
button.quor-device-choice:hover { background-color: mix(@quor_accent_soft, @quor_accent, 0.12); }
button.quor-device-choice:active { background-color: mix(@quor_accent_soft, @quor_accent, 0.2); }
button.quor-device-choice image { color: @quor_accent; }

.quor-device-card-title image { color: @quor_fg2; }
.quor-device-list { background-color: @quor_surface; }
.quor-device-runtime { background-color: @quor_surface; padding: 6px 10px; }
.quor-device-launch-row { padding: 0 10px; min-height: 36px; border-radius: 8px; }
.quor-device-launch-row:hover { background-color: alpha(@quor_accent_soft, 0.6); }
.quor-device-dot { border-radius: 999px; min-width: 7px; min-height: 7px; background-color: @quor_line; }
.quor-device-dot.running { background-color: #2ec27e; }

/* Rows come in fading while they slide down; the revealer does the sliding. */
.quor-device-row { opacity: 0; transition: opacity 350ms ease-out; }
.quor-device-row.shown { opacity: 1; }

popover.quor-device-popover > contents { padding: 0; }
)css";

}  // namespace

// The device widgets call this from their constructors, so it is reached once per row or view, and
// their classes have rules before they are first drawn.
void install() { ViewStyle::install(deviceStyleCss); }

// The same value is written in the .quor-device-dot.running rule; change both, or the pulsing dot
// and the launch row's dot show different greens.
Gdk::RGBA runningGreen() { return Gdk::RGBA("#2ec27e"); }

}  // namespace quor::DeviceStyle
