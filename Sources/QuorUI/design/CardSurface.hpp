#pragma once
#include <gtkmm/box.h>

namespace quor {

// The rounded card behind grouped content: the theme's surface, a hairline in dark themes and
// a soft shadow in light ones. Callers add their own inner spacing.
class CardSurface : public Gtk::Box {
 public:
  CardSurface();
  explicit CardSurface(Gtk::Widget& content);
};

}  // namespace quor
