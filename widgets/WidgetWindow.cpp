/*
 * Puts one widget's window together: the view sits in the frame, the frame in a handle that makes
 * it draggable, and the handle in the window. Entries from the host go straight to the view. The
 * menu item and Ctrl+W both run the action `widget.remove`, so removal has a single path.
 */
#include "widgets/WidgetWindow.hpp"

#include <giomm/menu.h>
#include <giomm/simpleactiongroup.h>
#include <gtkmm/eventcontrollerkey.h>
#include <gtkmm/gestureclick.h>
#include <gtkmm/shortcutcontroller.h>

#include "QuorUI/design/WindowContext.hpp"
#include "widgets/WidgetStyle.hpp"

namespace quor {

// The members are built in the order the header declares them: the view must exist before the
// frame refers to it and the host can call it. They are destroyed in reverse, so the host goes
// before the view it feeds.
WidgetWindow::WidgetWindow(const WidgetOptions& options, ThemeRoot& themeRoot, LinkOpener openLink)
    : view_(makeWidgetView(options.kind, options.family, std::move(openLink))),
      frame_(QuorWidgetsBundle::size(options.family), QuorWidgetsBundle::configuration(options.kind).background, *view_),
      host_(options.isPreview, [this](const SnapshotEntry& entry) { view_->show(entry); }) {
  WidgetStyle::install();
  WindowContext::attach(*this, themeRoot);
  add_css_class("quor-widget-window");
  set_title(std::string(QuorWidgetsBundle::configuration(options.kind).displayName));
  set_decorated(false);
  set_resizable(false);
  // Removed, the window hides and the program, whose window it was, ends and lets it go: closed
  // the usual way, GTK would destroy it under its owner.
  set_hide_on_close(true);
  handle_.set_child(frame_);
  set_child(handle_);
  installRemoveAction();
}

WidgetWindow::~WidgetWindow() {
  // The menu was attached with `set_parent`, so it must be detached by hand, unless the frame has
  // already let go of its children.
  if (menu_.get_parent()) menu_.unparent();
}

void WidgetWindow::installRemoveAction() {
  auto actions = Gio::SimpleActionGroup::create();
  actions->add_action("remove", [this] { close(); });
  insert_action_group("widget", actions);

  auto model = Gio::Menu::create();
  model->append("Remove Widget", "widget.remove");
  menu_.set_menu_model(model);
  menu_.set_has_arrow(false);
  menu_.set_parent(frame_);

  auto secondClick = Gtk::GestureClick::create();
  secondClick->set_button(GDK_BUTTON_SECONDARY);
  secondClick->signal_pressed().connect(sigc::track_object([this](int, double x, double y) { showMenu(x, y); }, *this));
  frame_.add_controller(secondClick);

  auto shortcuts = Gtk::ShortcutController::create();
  shortcuts->set_scope(Gtk::ShortcutScope::GLOBAL);
  shortcuts->add_shortcut(Gtk::Shortcut::create(Gtk::ShortcutTrigger::parse_string("<Control>w"),
                                                Gtk::NamedAction::create("widget.remove")));
  add_controller(shortcuts);
}

void WidgetWindow::showMenu(double x, double y) {
  // The click comes in the frame's coordinates and the menu is parented to the frame, so the point
  // needs no conversion.
  menu_.set_pointing_to(Gdk::Rectangle(static_cast<int>(x), static_cast<int>(y), 1, 1));
  menu_.popup();
}

}  // namespace quor
