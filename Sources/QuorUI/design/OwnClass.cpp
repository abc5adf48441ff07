/*
 * Swaps the focus function in a widget's GTK class structure, which its instances share, keeping
 * the replaced pointer by GType for the new step to call.
 */
#include "QuorUI/design/OwnClass.hpp"

#include <map>

namespace quor::OwnClass {
namespace {

// The focus step each patched class had before.
std::map<GType, FocusStep>& inheritedSteps() {
  static std::map<GType, FocusStep> steps;
  return steps;
}

}  // namespace

bool isOwn(Gtk::Widget& widget) {
  const char* type = G_OBJECT_TYPE_NAME(widget.gobj());
  if (g_str_has_prefix(type, "gtkmm__CustomObject_")) return true;
  g_critical("%s needs a type of its own for what is set on its class", type);
  return false;
}

void setFocusStep(Gtk::Widget& widget, FocusStep step) {
  const GType type = G_OBJECT_TYPE(widget.gobj());
  if (!isOwn(widget) || inheritedSteps().contains(type)) return;
  auto* widgetClass = GTK_WIDGET_CLASS(G_OBJECT_GET_CLASS(widget.gobj()));
  // Saved before the overwrite, and once: a second save would record the replacement itself and
  // recurse.
  inheritedSteps()[type] = widgetClass->focus;
  widgetClass->focus = step;
}

gboolean inheritedFocusStep(GtkWidget* widget, GtkDirectionType direction) {
  // A subclass can inherit the patched pointer without an entry here, so its ancestors are
  // searched.
  for (GType type = G_OBJECT_TYPE(widget); type; type = g_type_parent(type))
    if (auto found = inheritedSteps().find(type); found != inheritedSteps().end())
      return found->second(widget, direction);
  return FALSE;
}

}  // namespace quor::OwnClass
