#include "QuorUI/onboarding/SheetKeys.hpp"

#include <gdk/gdkkeysyms.h>
#include <gtk/gtk.h>
#include <glibmm/main.h>
#include <gtkmm/root.h>
#include <gtkmm/shortcutcontroller.h>

#include "QuorUI/design/ModalLayer.hpp"
#include "QuorUI/design/WindowContext.hpp"

namespace quor::SheetKeys {
namespace {

bool canPress(Gtk::Button* button) {
  return button && button->get_mapped() && button->is_sensitive();
}

// Controls that Return activates by itself when they have the focus.
bool focusTakesReturn(Gtk::Widget& owner) {
  auto* root = owner.get_root();
  GtkWidget* focus = root ? gtk_root_get_focus(root->gobj()) : nullptr;
  return focus && (GTK_IS_BUTTON(focus) || GTK_IS_CHECK_BUTTON(focus) || GTK_IS_SWITCH(focus));
}

ModalLayer* layerAround(Gtk::Widget& widget) {
  for (Gtk::Widget* ancestor = &widget; ancestor; ancestor = ancestor->get_parent())
    if (auto* layer = dynamic_cast<ModalLayer*>(ancestor)) return layer;
  return nullptr;
}

// Shown, and in front: in the dialog layer that is up, or under no dialog at all.
bool isLive(Gtk::Widget& owner) {
  if (!owner.get_mapped()) return false;
  if (auto* layer = layerAround(owner)) return layer->get_can_target();
  auto* context = WindowContext::of(owner);
  return !context || !context->modalIsOpen.get();
}

// The key works for as long as `owner` is there: the controller's C side may stay on after it.
void addKey(Gtk::ShortcutController& controller, Gtk::Widget& owner, guint key, std::function<bool()> press) {
  controller.add_shortcut(Gtk::Shortcut::create(
      Gtk::KeyvalTrigger::create(key),
      Gtk::CallbackAction::create(sigc::track_object(
          [press = std::move(press)](Gtk::Widget&, const Glib::VariantBase&) { return press(); }, owner))));
}

}  // namespace

void attach(Gtk::Widget& owner, ButtonOf cancel, ButtonOf primary) {
  auto controller = Gtk::ShortcutController::create();
  controller->set_scope(Gtk::ShortcutScope::GLOBAL);
  // Ahead of text fields (which would take Return) and of the dialog layer's own Escape.
  controller->set_propagation_phase(Gtk::PropagationPhase::CAPTURE);
  Gtk::Widget* self = &owner;
  addKey(*controller, owner, GDK_KEY_Escape, [self, cancel = std::move(cancel)] {
    Gtk::Button* button = cancel ? cancel() : nullptr;
    if (!isLive(*self) || !canPress(button)) return false;
    button->activate();
    return true;
  });
  const auto pressPrimary = [self, primary = std::move(primary)] {
    Gtk::Button* button = primary ? primary() : nullptr;
    if (!isLive(*self) || !canPress(button) || focusTakesReturn(*self)) return false;
    button->activate();
    return true;
  };
  addKey(*controller, owner, GDK_KEY_Return, pressPrimary);
  addKey(*controller, owner, GDK_KEY_KP_Enter, pressPrimary);
  owner.add_controller(controller);
}

void focusWhenShown(Gtk::Widget& owner, std::function<Gtk::Widget*()> target) {
  owner.signal_map().connect(sigc::track_object(
      [&owner, target = std::move(target)] {
        // Taken as the dialog shows, the focus goes nowhere else first: a screen reader would
        // read out each control it passed on its way.
        if (auto* widget = target(); widget && widget->grab_focus()) return;
        // What cannot take it yet (a page still being laid out) takes it once the main loop has
        // run, ahead of redraws: while something animates, a plain idle would wait for the keys
        // it is meant to direct.
        Glib::signal_idle().connect_once(sigc::track_object(
                                             [target] {
                                               if (auto* widget = target()) widget->grab_focus();
                                             },
                                             owner),
                                         Glib::PRIORITY_HIGH_IDLE);
      },
      owner));
}

bool isInShownLayer(Gtk::Widget& widget) {
  auto* layer = layerAround(widget);
  return layer && layer->get_can_target();
}

bool holdsFocus(Gtk::Widget& widget) {
  auto* root = widget.get_root();
  GtkWidget* focus = root ? gtk_root_get_focus(root->gobj()) : nullptr;
  return focus && (focus == widget.gobj() || gtk_widget_is_ancestor(focus, widget.gobj()));
}

}  // namespace quor::SheetKeys
