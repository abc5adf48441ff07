/*
 * Supplies the Git tab's look: one style sheet handed to ViewStyle, and two builders that put
 * together small widget trees. The builders return managed widgets, so the caller has to put the
 * result into a container, which then owns it. Class names are plain strings shared with the views
 * that set them, as GitPanelView does with quor-git-count, so a rename has to be made on both
 * sides.
 */
#include "QuorUI/git/GitStyle.hpp"

#include <gtkmm/box.h>
#include <gtkmm/image.h>
#include <gtkmm/label.h>

#include "QuorUI/design/accessibility/AccessibleName.hpp"
#include "QuorUI/design/Symbols.hpp"
#include "QuorUI/window/ViewStyle.hpp"

namespace quor::GitStyle {
namespace {

// Where two rules match equally well the later one wins, so the picked rule has to stay below
// added, removed and hunk. A mix of 0.2 is four parts surface to one part green. The surface's 5px
// padding goes with its 14px radius: a square corner at 5,5 lies about 12.7px from the curve's
// centre at 14,14, so inside the curve, while 4px of padding would put it at 14.1px, outside.
constexpr const char* gitStyleCss = R"css(
.quor-git-banner, .quor-git-prompt { padding: 12px; }
.quor-git-banner-icon { color: #ff7800; }
.quor-git-banner-text, .quor-git-prompt-text { color: @quor_fg; }
.quor-git-details { font-family: monospace; font-size: 11px; color: @quor_fg2; }
/* In line with the message above: past the warning sign and its spacing, the arrow where the text starts. */
.quor-git-banner-details { margin-left: 26px; }
button.quor-git-details-button {
  padding: 2px 6px; margin-left: -6px; min-height: 0; font-size: 12px; color: @quor_fg2;
}
button.quor-git-dismiss { min-width: 24px; min-height: 24px; padding: 0; background: none; box-shadow: none; color: @quor_fg2; }
button.quor-git-dismiss:hover { color: @quor_fg; }

.quor-git-count { font-size: 13px; font-weight: 500; color: @quor_fg; }
.quor-git-surface {
  background-color: @quor_surface;
  border-radius: 14px;
  padding: 5px;
  box-shadow: inset 0 0 0 1px @quor_line;
}
listview.quor-git-list, gridview.quor-git-list { background: none; }
listview.quor-git-list > row, gridview.quor-git-list > child { border-radius: 8px; padding: 4px 8px; margin: 0; }
listview.quor-git-history > row { padding: 7px 10px; }
gridview.quor-git-list > child:selected { background-color: alpha(@quor_accent, 0.16); color: @quor_fg; }
gridview.quor-git-list > child:selected:focus-within { background-color: alpha(@quor_accent, 0.24); }
.quor-git-path { color: @quor_fg; }
.quor-git-letter { font-family: monospace; font-size: 11px; font-weight: 600; color: @quor_fg2; }
.quor-git-letter.conflict { font-family: inherit; color: @quor_warning; }
.quor-git-subject { color: @quor_fg; }
.quor-git-byline { font-size: 11px; color: @quor_fg2; }

.quor-git-text-area { padding: 6px 8px; }
.quor-git-text-area textview, .quor-git-text-area textview text { background: none; }
.quor-git-placeholder { color: alpha(currentColor, 0.5); }
button.quor-git-commit { font-weight: 600; }

gridview.quor-diff-lines { background: none; padding: 3px 0; font-family: monospace; font-size: 11px; }
gridview.quor-diff-lines > child { padding: 0; margin: 0; min-height: 0; background: none; }
.quor-diff-line { padding: 0 10px; color: @quor_fg; }
/* Tints mixed into the surface itself, solid, so the text on them reads as it does on the
   surface, in light and in dark. */
.quor-diff-line.added { background-color: mix(@quor_surface, #2ec27e, 0.2); }
.quor-diff-line.removed { background-color: mix(@quor_surface, #e01b24, 0.16); }
.quor-diff-line.hunk { background-color: mix(@quor_surface, #3584e4, 0.14); }
/* Lines picked with the pointer, over any tint, in the colour of picked text. */
.quor-diff-line.picked { background-color: mix(@quor_surface, @quor_accent, 0.3); }
.quor-diff-empty { color: @quor_fg2; margin: 15px; }

.quor-git-dialog { padding: 22px; }
.quor-git-dialog-title { font-size: 17px; font-weight: 600; color: @quor_fg; }
.quor-git-dialog-text { color: @quor_fg2; }
.quor-git-field-problem { color: @quor_error; font-size: 12px; }
button.quor-git-menu-item { padding: 6px 10px; }
popover.quor-git-branch-menu button.quor-git-menu-item { font-weight: normal; }
.quor-git-branch-menu .quor-git-placeholder { margin: 8px 10px; }
button.quor-git-menu-item.destructive { color: #e01b24; }
)css";

}  // namespace

// GitPanelView's constructor calls this for each new panel, so it has to stand repeated calls.
void install() { ViewStyle::install(gitStyleCss); }

Gtk::Widget* surface(Gtk::Widget& content) {
  auto* box = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::VERTICAL);
  box->add_css_class("quor-git-surface");
  // Lets the content take the height left over; GTK carries the flag up to the box, which sets
  // none itself.
  content.set_vexpand(true);
  box->append(content);
  return box;
}

Gtk::Button* labelledButton(const std::string& systemImage, const std::string& title) {
  auto* button = Gtk::make_managed<Gtk::Button>();
  auto* content = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, 6);
  auto* icon = Gtk::make_managed<Gtk::Image>();
  icon->set_from_icon_name(Symbols::iconName(systemImage));
  content->append(*icon);
  auto* label = Gtk::make_managed<Gtk::Label>(title);
  content->append(*label);
  // A button takes a single child, so icon and title share one box.
  button->set_child(*content);
  // With a box as its child the button has no label of its own, so the title's label is given as
  // the source of its name.
  AccessibleName::from(*button, *label);
  return button;
}


}  // namespace quor::GitStyle
