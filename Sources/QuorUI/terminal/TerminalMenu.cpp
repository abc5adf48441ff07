/*
 * Gives a terminal's host widget a context menu that acts on its session. The actions are
 * installed on the host under the prefix "terminal", where the popover, being the host's child,
 * finds them. Opening refreshes whether Copy can be chosen, and closing returns the focus to the
 * terminal's view.
 */
#include "QuorUI/terminal/TerminalMenu.hpp"

#include <giomm/menu.h>
#include <vte/vte.h>

#include "QuorUI/design/accessibility/AccessibleName.hpp"
#include "QuorUI/design/accessibility/SecondaryClick.hpp"
#include "QuorUI/terminal/TerminalPanelRules.hpp"

namespace quor {

TerminalMenu::TerminalMenu(Gtk::Widget& host, std::shared_ptr<TerminalSession> session)
    : host_(host), session_(std::move(session)), actions_(Gio::SimpleActionGroup::create()) {
  copy_ = actions_->add_action("copy", [this] { session_->copySelection(); });
  actions_->add_action("paste", [this] { session_->paste(); });
  host_.insert_action_group("terminal", actions_);
  auto menu = Gio::Menu::create();
  for (const auto& entry : TerminalPanelRules::menuEntries()) {
    auto item = Gio::MenuItem::create(entry.title, entry.action);
    item->set_attribute_value("accel", Glib::Variant<Glib::ustring>::create(entry.accelerator));
    menu->append_item(item);
  }
  popover_.set_menu_model(menu);
  popover_.set_has_arrow(false);
  popover_.set_parent(host_);
  AccessibleName::set(popover_, "Terminal actions");
  releaseSurfaceOnClose(popover_);
  // Chosen from or left, the menu gives the keys back to the terminal it was opened on.
  popover_.signal_closed().connect(sigc::mem_fun(*this, &TerminalMenu::giveBackTheKeys));
  // The press a program in the terminal takes for its own never reaches the host.
  onSecondaryClick(host_, sigc::mem_fun(*this, &TerminalMenu::open));
}

// Both calls reach into the host, so the menu must be destroyed while its host still exists.
TerminalMenu::~TerminalMenu() {
  host_.insert_action_group("terminal", nullptr);
  popover_.unparent();
}

void TerminalMenu::open(double x, double y) {
  // The selection is asked for at each opening; nothing updates Copy in between.
  copy_->set_enabled(session_->hasSelection());
  popover_.set_pointing_to(Gdk::Rectangle(static_cast<int>(x), static_cast<int>(y), 1, 1));
  popover_.popup();
}

void TerminalMenu::openAtMiddle() { open(host_.get_width() / 2.0, host_.get_height() / 2.0); }

void TerminalMenu::giveBackTheKeys() {
  // A host that has been hidden meanwhile, as when the reader takes its place, must not pull the
  // keys back.
  if (host_.get_mapped()) gtk_widget_grab_focus(GTK_WIDGET(session_->view()));
}

}  // namespace quor
