/*
 * Gives the check box a focus step of its own, set on its class, and a "click" action.
 */
#include "QuorUI/design/accessibility/CheckBox.hpp"

#include "QuorUI/design/OwnClass.hpp"
#include "QuorUI/design/accessibility/AccessibleName.hpp"

namespace quor {
namespace {

gboolean arrowsMoveOn(GtkWidget* box, GtkDirectionType direction) {
  const bool tab = direction == GTK_DIR_TAB_FORWARD || direction == GTK_DIR_TAB_BACKWARD;
  // FALSE leaves the step to the container around the box; an unfocused box can still be entered
  // by arrow.
  if (!tab && gtk_widget_is_focus(box)) return FALSE;
  return OwnClass::inheritedFocusStep(box, direction);
}

}  // namespace

CheckBox::CheckBox() : Glib::ObjectBase("QuorCheckBox") {
  OwnClass::setFocusStep(*this, arrowsMoveOn);
  AccessibleName::offerClick(*this);
}

}  // namespace quor
