/*
 * Answers a label's tooltip query with its full text while its layout is cut.
 */
#include "QuorUI/design/CutLabel.hpp"

#include <gtkmm/tooltip.h>

namespace quor::CutLabel {

void showWholeOnHover(Gtk::Label& label) {
  label.set_has_tooltip(true);
  label.signal_query_tooltip().connect(
      sigc::track_object(
          [&label](int, int, bool, const Glib::RefPtr<Gtk::Tooltip>& tooltip) {
            // Checked at each query, so later changes of text or width count.
            if (!label.get_layout()->is_ellipsized()) return false;
            tooltip->set_text(label.get_text());
            return true;
          },
          label),
      false);
}

}  // namespace quor::CutLabel
