/*
 * Stacks a scrim and a centred panel in an overlay and drives the look of both from one spring
 * value, 0 for gone and 1 for shown. Scrim clicks and Escape go through close(), which only runs
 * the callback: the layer neither hides nor removes itself. Its owner answers by calling leave()
 * and takes the layer out after `done` has run.
 */
#include "QuorUI/design/ModalLayer.hpp"

#include <gdk/gdkkeysyms.h>
#include <gtkmm/gestureclick.h>
#include <gtkmm/shortcutcontroller.h>

#include <algorithm>

#include "QuorUI/design/ModalContent.hpp"

namespace quor {

ModalLayer::ModalLayer(Gtk::Widget& content, std::function<void()> onClose)
    : Glib::ObjectBase("QuorModalLayer"),
      panel_(Gtk::Orientation::VERTICAL),
      onClose_(std::move(onClose)),
      shown_(*this, Motion::dialog, 1, [this](double v) { show(v); }) {
  scrim_.add_css_class("quor-modal-scrim");
  scrim_.set_hexpand(true);
  scrim_.set_vexpand(true);
  // A click outside the panel closes the dialog as Escape does (a dialog that must stay has an
  // empty close action); the page below gets nothing.
  auto outside = Gtk::GestureClick::create();
  // Claiming the press keeps other gestures off the same click. The pointer is raw because a
  // counted reference held by the gesture's own handler would keep it alive.
  outside->signal_pressed().connect(
      [gesture = outside.get()](int, double, double) { gesture->set_state(Gtk::EventSequenceState::CLAIMED); });
  outside->signal_released().connect(sigc::track_object([this](int, double, double) { close(); }, *this));
  scrim_.add_controller(outside);
  set_child(scrim_);

  panel_.add_css_class("quor-modal-panel");
  panel_.set_overflow(Gtk::Overflow::HIDDEN);
  // Opening it tells a screen reader that a dialog of that title has come up.
  g_object_set(panel_.gobj(), "accessible-role", GTK_ACCESSIBLE_ROLE_DIALOG, nullptr);
  // Looked up once, so the content must have marked its title before it is passed in.
  if (Gtk::Widget* title = ModalTitle::find(content))
    gtk_accessible_update_relation(GTK_ACCESSIBLE(panel_.gobj()), GTK_ACCESSIBLE_RELATION_LABELLED_BY, title->gobj(),
                                   nullptr, -1);
  gtk_accessible_update_property(GTK_ACCESSIBLE(panel_.gobj()), GTK_ACCESSIBLE_PROPERTY_MODAL, TRUE, -1);
  panel_.append(content);
  panelMotion_.setChild(panel_);
  panelMotion_.set_halign(Gtk::Align::CENTER);
  panelMotion_.set_valign(Gtk::Align::CENTER);
  add_overlay(panelMotion_);

  auto shortcuts = Gtk::ShortcutController::create();
  // Global scope lets Escape work wherever the focus is in the window.
  shortcuts->set_scope(Gtk::ShortcutScope::GLOBAL);
  shortcuts->add_shortcut(Gtk::Shortcut::create(Gtk::KeyvalTrigger::create(GDK_KEY_Escape),
                                                Gtk::CallbackAction::create(sigc::track_object(
                                                    [this](Gtk::Widget&, const Glib::VariantBase&) {
                                                      close();
                                                      return true;
                                                    },
                                                    *this))));
  add_controller(shortcuts);
}

void ModalLayer::close() {
  if (onClose_) onClose_();
}

void ModalLayer::enter() {
  // The spring is built at 1, so without this jump a new layer would have no distance to travel.
  shown_.jumpTo(0);
  shown_.animateTo(1);
}

// An enter() before the end drops `done` without running it.
void ModalLayer::leave(std::function<void()> done) { shown_.animateTo(0, std::move(done)); }

void ModalLayer::show(double amount) {
  // Keeps opacity in range should the spring overshoot; at 0.5 the panel is half opaque and scaled
  // to 0.97.
  const double visible = std::clamp(amount, 0.0, 1.0);
  scrim_.set_opacity(visible);
  panel_.set_opacity(visible);
  panelMotion_.setFloat(0, 0);
  panelMotion_.setPressScale(0.94 + 0.06 * visible);
}

}  // namespace quor
