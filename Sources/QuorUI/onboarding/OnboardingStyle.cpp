/*
 * Keeps the look of the sheets, the setup steps and the walkthrough in one CSS text and hands it
 * to the view style when install() is called. Widgets meet these rules only through the class
 * names they add, and the colours are named ones, most of them beginning with quor_, that have to
 * be defined elsewhere for the rules to take effect. The walkthrough's pickers need the browser's
 * rules too, so install() brings in both.
 */
#include "QuorUI/onboarding/OnboardingStyle.hpp"

#include "QuorUI/browser/BrowserStyle.hpp"
#include "QuorUI/window/ViewStyle.hpp"

namespace quor::OnboardingStyle {
namespace {

// Class names are tied to the widget code by spelling alone: a name changed on one side simply
// stops matching, with no error. ProjectsPage, for one, swaps warning, looking, quiet and found on
// its status row. Rules that begin with "button" match only when the class sits on the button
// itself. A choice card draws its edge as an inset shadow, so going from 1px to 2px when selected
// does not change its size or move its neighbours. The line between toggles uses "+", so the first
// row has none above it.
constexpr const char* onboardingStyleCss = R"css(
/* Every sheet on the surface colour, as the setup sheet: on the canvas colour a sheet hardly
   stood apart from the dimmed page in dark. */
.quor-sheet { padding: 26px; background-color: @quor_surface; }
.quor-setup-sheet { background-color: @quor_surface; outline: none; }
.quor-widgets-sheet { padding: 28px; }
.quor-sheet-title { font-size: 20px; font-weight: 700; color: @quor_fg; }
.quor-sheet-subtitle { color: @quor_fg2; }
.quor-sheet-mono, .quor-setup-last-line { font-family: monospace; font-size: 11px; color: @quor_fg2; }
.quor-sheet-error { color: @error_color; font-size: 13px; }
.quor-sheet-problem { color: @quor_accent; font-size: 13px; }
.quor-add-parent { font-size: 13px; color: @quor_fg2; }
.quor-dim-icon { color: @quor_fg3; }
.quor-accent-icon { color: @quor_accent; }

.quor-setup-steps { background-color: @quor_canvas; border-radius: 14px; padding: 14px; }
.quor-setup-step-title { font-size: 13px; font-weight: 600; color: @quor_fg; }
.quor-setup-step-command { font-family: monospace; font-size: 11px; color: @quor_fg3; }
.quor-setup-steps image.pending { color: @quor_fg3; }
.quor-setup-steps image.done { color: @success_color; }
.quor-setup-steps image.failed { color: @error_color; }

.quor-step-number {
  background-color: @quor_accent; color: @quor_on_accent; border-radius: 999px;
  font-size: 11px; font-weight: 700; min-width: 20px; min-height: 20px;
}

.quor-onboarding-card {
  border-radius: 30px;
  border: 1px solid @quor_line;
  background-color: @quor_surface;
  box-shadow: 0 18px 40px rgba(0,0,0,0.14);
}
.quor-onboarding-card.dark { box-shadow: 0 18px 40px rgba(0,0,0,0.5); }
/* Tinted down to the card's bottom edge: a pane that faded out into the surface read as ending
   short of the card. */
.quor-onboarding-panel {
  background-image: linear-gradient(to bottom, @quor_accent_soft, mix(@quor_accent_soft, @quor_surface, 0.55));
}
.quor-onboarding-column { background-color: @quor_surface; padding: 34px; }
.quor-onboarding-title { font-size: 30px; font-weight: 800; color: @quor_fg; }
.quor-onboarding-subtitle { font-size: 16px; color: @quor_fg2; }
.quor-onboarding-bullet { color: @quor_fg; }
.quor-onboarding-caption { font-size: 11px; color: @quor_fg3; }
.quor-onboarding-explanation { font-size: 11px; color: @quor_fg2; }
.quor-onboarding-tip { font-size: 13px; color: @quor_fg2; }
.quor-onboarding-large-entry { font-size: 16px; }
.quor-onboarding-folder { background-color: @quor_canvas; border-radius: 12px; padding: 12px; }
.quor-onboarding-path { color: @quor_fg; }
.quor-onboarding-status.warning { color: @warning_color; }
.quor-onboarding-status.looking, .quor-onboarding-status.quiet { color: @quor_fg2; }
.quor-onboarding-status.found image { color: @success_color; }
.quor-onboarding-status.found label { color: @quor_fg; }
button.quor-onboarding-back { color: @quor_fg2; font-weight: normal; }
button.quor-onboarding-skip { color: @quor_fg3; font-weight: normal; }
.quor-onboarding-toggles { background-color: @quor_canvas; border-radius: 14px; padding: 4px 14px; }
.quor-onboarding-toggle { padding: 10px 0; }
.quor-onboarding-toggle + .quor-onboarding-toggle { border-top: 1px solid @quor_line; }
.quor-onboarding-toggle-title { color: @quor_fg; }

button.quor-choice-card {
  background-color: @quor_canvas;
  border-radius: 14px;
  padding: 12px;
  box-shadow: inset 0 0 0 1px @quor_line;
  border: none;
}
button.quor-choice-card:hover { background-color: mix(@quor_canvas, @quor_fg, 0.03); }
button.quor-choice-card.selected { box-shadow: inset 0 0 0 2px @quor_accent; }
.quor-card-title { font-size: 13px; font-weight: 600; color: @quor_fg; }
.quor-agent-tile { background-color: @quor_accent_soft; border-radius: 8px; }
.quor-agent-tile image { color: @quor_accent; }
button.quor-choice-card.selected .quor-agent-tile { background-color: @quor_accent; }
button.quor-choice-card.selected .quor-agent-tile image { color: @quor_on_accent; }
.quor-agent-installed { font-size: 11px; font-weight: normal; color: @success_color; }
.quor-agent-missing { font-size: 11px; font-weight: normal; color: @quor_fg3; }
)css";

}  // namespace

// Until this has run, the classes that the pages put on their widgets have no rules from here, and
// they show with whatever the theme gives them.
void install() {
  // The pickers are the browser's segmented pickers, styled by its rules.
  BrowserStyle::install();
  // The raw string ends only at its own closing mark with css in it, so the brackets in rgba() and
  // mix() need no escaping in the text handed over here.
  ViewStyle::install(onboardingStyleCss);
}

}  // namespace quor::OnboardingStyle
