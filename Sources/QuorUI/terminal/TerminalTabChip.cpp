/*
 * Builds one terminal's tab and turns clicks on it into two callbacks, one to select and one to
 * close. The chip changes neither its selection nor its title by itself: its owner sets both.
 * Pointer clicks are sorted by button and by the widget under them, while the close button also
 * reports through its own signal.
 */
#include "QuorUI/terminal/TerminalTabChip.hpp"

#include <gtkmm/gestureclick.h>

#include "QuorKit/TextCut.hpp"
#include "QuorUI/design/Click.hpp"
#include "QuorUI/design/accessibility/AccessibleName.hpp"
#include "QuorUI/design/Symbols.hpp"
#include "QuorUI/design/Tooltip.hpp"

namespace quor {

TerminalTabChip::TerminalTabChip(std::shared_ptr<TerminalSession> session, std::function<void()> onSelect,
                                 std::function<void()> onClose)
    : Glib::ObjectBase("QuorTerminalTabChip"),
      Gtk::Box(Gtk::Orientation::HORIZONTAL, 6),
      session_(std::move(session)),
      onSelect_(std::move(onSelect)),
      onClose_(std::move(onClose)) {
  add_css_class("quor-terminal-tab");
  set_valign(Gtk::Align::CENTER);
  symbol_.set_from_icon_name(Symbols::iconName("terminal"));
  title_.set_single_line_mode(true);
  title_.set_max_width_chars(28);
  title_.set_ellipsize(Pango::EllipsizeMode::END);
  close_.set_icon_name(Symbols::iconName("xmark"));
  Tooltip::set(close_, "Close");
  // Clicking the button leaves the keyboard focus where it was.
  close_.set_focus_on_click(false);
  // Tracking the chip disconnects the handler when the chip is destroyed, so the captured `this`
  // is not used afterwards.
  close_.signal_clicked().connect(sigc::track_object([this] { onClose_(); }, *this));
  append(symbol_);
  append(title_);
  append(close_);

  auto click = Gtk::GestureClick::create();
  // Zero makes the gesture answer to every button, which onReleased needs to tell a middle click
  // from a primary one.
  click->set_button(0);
  // The lambda holds a plain pointer to the gesture: a counted reference stored in the gesture's
  // own handler would keep it alive forever.
  Click::onRelease(*this, *click,
                   [this, click = click.get()](double x, double y) { onReleased(click->get_current_button(), x, y); });
  add_controller(click);
  AccessibleName::makePressable(*this, [this] { onSelect_(); });
  AccessibleName::from(*this, title_);
  set_cursor(Gdk::Cursor::create("pointer"));
}

void TerminalTabChip::setTitle(const std::string& title) {
  title_.set_text(oneLine(title));
  AccessibleName::set(close_, "Close terminal " + title);
}

void TerminalTabChip::setSelected(bool selected) {
  if (selected) add_css_class("selected");
  else remove_css_class("selected");
  AccessibleName::setSelected(*this, selected);
}

void TerminalTabChip::onReleased(unsigned button, double x, double y) {
  // A middle click closes a tab, as on the tabs of other programs on this desktop, the way its
  // close button does.
  if (button == GDK_BUTTON_MIDDLE) return onClose_();
  if (button != GDK_BUTTON_PRIMARY) return;
  // The close button is a control of its own: a click on it must not also select the tab.
  auto* picked = pick(x, y, Gtk::PickFlags::DEFAULT);
  // The pick can land on the icon inside the close button, so the walk climbs through the parents
  // until it meets the button or the chip. If nothing is picked the loop is skipped and the tab is
  // selected.
  for (auto* widget = picked; widget && widget != this; widget = widget->get_parent())
    if (widget == &close_) return;
  onSelect_();
}

}  // namespace quor
