#include "QuorUI/design/accessibility/Covered.hpp"

namespace quor::Covered {

void set(Gtk::Widget& content, bool covered) {
  // Insensitive, it refuses what assistive technologies ask of its controls too.
  content.set_sensitive(!covered);
  content.set_can_focus(!covered);
  content.set_can_target(!covered);
  gtk_accessible_update_state(GTK_ACCESSIBLE(content.gobj()), GTK_ACCESSIBLE_STATE_HIDDEN, covered ? TRUE : FALSE,
                              -1);
}

}  // namespace quor::Covered
