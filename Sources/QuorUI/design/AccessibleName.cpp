/*
 * Gives widgets the name, role and state that GTK passes to assistive technologies, and lets a
 * container act as a button. `makePressable` marks the container, replaces the focus function of
 * its class with `pressableStep` and adds a key handler. The replaced functions stay in one table
 * for the life of the process, and `pressableStep` calls back into them to move the focus among
 * the children.
 */
#include "QuorUI/design/AccessibleName.hpp"

#include <gdk/gdkkeysyms.h>
#include <gtkmm/eventcontrollerkey.h>

#include <map>

namespace quor::AccessibleName {
namespace {

using FocusStep = gboolean (*)(GtkWidget*, GtkDirectionType);
constexpr const char* pressableKey = "quor-pressable";

// The focus step each patched class had before.
std::map<GType, FocusStep>& inheritedSteps() {
  static std::map<GType, FocusStep> steps;
  return steps;
}

gboolean inheritedStep(GtkWidget* widget, GtkDirectionType direction) {
  // A subclass can inherit the patched function without an entry of its own, so the search climbs
  // to the nearest patched ancestor.
  for (GType type = G_OBJECT_TYPE(widget); type; type = g_type_parent(type))
    if (auto found = inheritedSteps().find(type); found != inheritedSteps().end())
      return found->second(widget, direction);
  return FALSE;
}

// GTK moves the focus into a container's children but never onto the container itself; a
// pressable container takes it before its controls going forward, and after them going back.
gboolean pressableStep(GtkWidget* widget, GtkDirectionType direction) {
  // The patch is on the class, so an instance never marked as pressable is sent on to the focus
  // step it had.
  if (!g_object_get_data(G_OBJECT(widget), pressableKey)) return inheritedStep(widget, direction);
  const bool focused = gtk_widget_is_focus(widget);
  if (direction == GTK_DIR_TAB_FORWARD) {
    if (!focused && !gtk_widget_get_focus_child(widget)) return gtk_widget_grab_focus(widget);
    return inheritedStep(widget, direction);
  }
  if (direction == GTK_DIR_TAB_BACKWARD) {
    // FALSE tells the parent that the focus leaves here, for whatever comes before the container.
    if (focused) return FALSE;
    return inheritedStep(widget, direction) || gtk_widget_grab_focus(widget);
  }
  return inheritedStep(widget, direction);
}

void takeFocusStep(Gtk::Widget& container) {
  const GType type = G_OBJECT_TYPE(container.gobj());
  // Patching a stock class such as GtkBox would reroute the focus step of every widget of that
  // class.
  if (!g_str_has_prefix(g_type_name(type), "gtkmm__CustomObject_")) {
    g_critical("A pressable %s needs a type of its own", g_type_name(type));
    return;
  }
  // A second container of the type must not save again: it would store `pressableStep` as its own
  // inherited step and recurse without end.
  if (inheritedSteps().contains(type)) return;
  auto* widgetClass = GTK_WIDGET_CLASS(G_OBJECT_GET_CLASS(container.gobj()));
  inheritedSteps()[type] = widgetClass->focus;
  widgetClass->focus = pressableStep;
}

}  // namespace

void set(Gtk::Widget& control, const Glib::ustring& name) {
  // A fixed name replaces one taken from a label: GTK would read out both.
  gtk_accessible_reset_relation(GTK_ACCESSIBLE(control.gobj()), GTK_ACCESSIBLE_RELATION_LABELLED_BY);
  gtk_accessible_update_property(GTK_ACCESSIBLE(control.gobj()), GTK_ACCESSIBLE_PROPERTY_LABEL, name.c_str(), -1);
}

void from(Gtk::Widget& control, Gtk::Widget& label) {
  gtk_accessible_reset_property(GTK_ACCESSIBLE(control.gobj()), GTK_ACCESSIBLE_PROPERTY_LABEL);
  // The null ends the list of labels, the -1 the list of relations.
  gtk_accessible_update_relation(GTK_ACCESSIBLE(control.gobj()), GTK_ACCESSIBLE_RELATION_LABELLED_BY, label.gobj(),
                                 nullptr, -1);
}

void setPressed(Gtk::Widget& control, bool pressed) {
  gtk_accessible_update_state(GTK_ACCESSIBLE(control.gobj()), GTK_ACCESSIBLE_STATE_PRESSED,
                              pressed ? GTK_ACCESSIBLE_TRISTATE_TRUE : GTK_ACCESSIBLE_TRISTATE_FALSE, -1);
}

void fromTooltip(Gtk::Widget& control) {
  auto follow = [&control] { set(control, control.get_tooltip_text()); };
  // The signal reports later changes only, so the present tooltip is taken at once.
  follow();
  control.property_tooltip_text().signal_changed().connect(sigc::track_object(follow, control));
}

void makePressable(Gtk::Widget& container, std::function<void()> activate) {
  g_object_set(container.gobj(), "accessible-role", GTK_ACCESSIBLE_ROLE_BUTTON, nullptr);
  g_object_set_data(G_OBJECT(container.gobj()), pressableKey, GINT_TO_POINTER(1));
  takeFocusStep(container);
  container.set_focusable(true);
  container.add_css_class("quor-pressable");
  auto keys = Gtk::EventControllerKey::create();
  keys->signal_key_pressed().connect(
      sigc::track_object(
          [&container, activate = std::move(activate)](guint key, guint, Gdk::ModifierType) {
            // A key for a control inside (a button of the card) is that control's.
            if (!container.has_focus()) return false;
            if (key != GDK_KEY_Return && key != GDK_KEY_KP_Enter && key != GDK_KEY_space) return false;
            activate();
            return true;
          },
          container),
      false);
  container.add_controller(keys);
}

}  // namespace quor::AccessibleName
