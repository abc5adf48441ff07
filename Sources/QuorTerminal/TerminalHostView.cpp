#include "QuorTerminal/TerminalHostView.hpp"

#include <glibmm/main.h>
#include <vte/vte.h>

#include <utility>

namespace quor {
namespace {

// After the current layout pass: by then a just-made host is in its window, and typed keys
// should reach the shell without a click. A session that has gone, or a view in no window,
// is left alone.
void focusWhenShown(std::weak_ptr<TerminalSession> session) {
  Glib::signal_idle().connect_once([session = std::move(session)] {
    const auto shown = session.lock();
    if (!shown) return;
    GtkWidget* view = GTK_WIDGET(shown->view());
    if (gtk_widget_get_root(view) != nullptr) gtk_widget_grab_focus(view);
  });
}

}  // namespace

TerminalHostView::TerminalHostView(std::shared_ptr<TerminalSession> session)
    : Gtk::Box(Gtk::Orientation::VERTICAL), session_(std::move(session)) {
  attach();
}

void TerminalHostView::update(std::shared_ptr<TerminalSession> session) {
  // Held until the end: this host may hold the last reference to a closed tab's session, whose
  // going away takes its view with it.
  const auto previous = std::exchange(session_, std::move(session));
  if (gtk_widget_get_parent(GTK_WIDGET(session_->view())) == GTK_WIDGET(gobj())) return;
  // One host shows one terminal: the view it showed before goes back to its session.
  GtkWidget* previousView = GTK_WIDGET(previous->view());
  if (gtk_widget_get_parent(previousView) == GTK_WIDGET(gobj())) gtk_box_remove(gobj(), previousView);
  attach();
}

void TerminalHostView::attach() {
  GtkWidget* view = GTK_WIDGET(session_->view());
  // The session holds its own reference, so the view outlives its old host's hold on it.
  if (gtk_widget_get_parent(view) != nullptr) gtk_widget_unparent(view);
  gtk_box_append(gobj(), view);
  focusWhenShown(session_);
}

}  // namespace quor
