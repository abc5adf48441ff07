#include "QuorUI/design/layout/PageScroll.hpp"

#include <gtkmm/adjustment.h>
#include <gtkmm/eventcontrollerscroll.h>

#include <cmath>

namespace quor::PageScroll {

Gtk::ScrolledWindow* around(Gtk::Widget& widget) {
  auto* parent = widget.get_parent();
  return parent ? dynamic_cast<Gtk::ScrolledWindow*>(parent->get_ancestor(GTK_TYPE_SCROLLED_WINDOW)) : nullptr;
}

// The step GTK's own scrolled window takes for one wheel notch: the page size to the 2/3.
void move(Gtk::ScrolledWindow& scroller, bool vertical, double delta, bool inPixels) {
  auto adjustment = vertical ? scroller.get_vadjustment() : scroller.get_hadjustment();
  if (!adjustment) return;
  const double step = inPixels ? 1.0 : std::pow(adjustment->get_page_size(), 2.0 / 3.0);
  adjustment->set_value(adjustment->get_value() + delta * step);
}

void passWhileStill(Gtk::ScrolledWindow& field) {
  // In the capture phase, before the field's own controller takes the event.
  auto wheel = Gtk::EventControllerScroll::create();
  wheel->set_flags(Gtk::EventControllerScroll::Flags::VERTICAL);
  wheel->set_propagation_phase(Gtk::PropagationPhase::CAPTURE);
  wheel->signal_scroll().connect(sigc::track_object(
                                     [&field, controller = wheel.get()](double, double dy) {
                                       const auto own = field.get_vadjustment();
                                       if (own->get_upper() - own->get_lower() > own->get_page_size() + 0.5) return false;
                                       auto* page = around(field);
                                       if (!page) return false;
                                       move(*page, true, dy, controller->get_unit() == Gdk::ScrollUnit::SURFACE);
                                       return true;
                                     },
                                     field),
                                 false);
  field.add_controller(wheel);
}

}  // namespace quor::PageScroll
