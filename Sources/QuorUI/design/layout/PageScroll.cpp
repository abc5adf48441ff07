/*
 * Hands wheel turns from an inner scrolling part to the scrolled window around it. Both pass
 * functions install the same kind of controller and differ only in the test that decides, from the
 * part's vertical adjustment and the turn's direction, whether to hand on. A turn handed on moves
 * the page and goes no further; otherwise the event continues to the part.
 */
#include "QuorUI/design/layout/PageScroll.hpp"

#include <gtkmm/adjustment.h>
#include <gtkmm/eventcontrollerscroll.h>

#include <cmath>

namespace quor::PageScroll {

Gtk::ScrolledWindow* around(Gtk::Widget& widget) {
  // The search starts at the parent because get_ancestor also matches the widget it is called on,
  // so a scrolled window would find itself.
  auto* parent = widget.get_parent();
  return parent ? dynamic_cast<Gtk::ScrolledWindow*>(parent->get_ancestor(GTK_TYPE_SCROLLED_WINDOW)) : nullptr;
}

// The step GTK's own scrolled window takes for one wheel notch: the page size to the 2/3.
void move(Gtk::ScrolledWindow& scroller, bool vertical, double delta, bool inPixels) {
  auto adjustment = vertical ? scroller.get_vadjustment() : scroller.get_hadjustment();
  if (!adjustment) return;
  // A page size of 1000 gives a step of 100 for each notch.
  const double step = inPixels ? 1.0 : std::pow(adjustment->get_page_size(), 2.0 / 3.0);
  adjustment->set_value(adjustment->get_value() + delta * step);
}

namespace {

bool still(const Gtk::Adjustment& own) { return own.get_upper() - own.get_lower() <= own.get_page_size() + 0.5; }

// At the top for a turn up, at the bottom for a turn down.
bool atEndToward(const Gtk::Adjustment& own, double dy) {
  if (dy < 0) return own.get_value() <= own.get_lower() + 0.5;
  // With lower 0, upper 1000 and page size 400, the bottom counts from 599.5 on; a dy of 0 is at
  // neither end.
  return dy > 0 && own.get_value() >= own.get_upper() - own.get_page_size() - 0.5;
}

// In the capture phase, before the part's own controller takes the event.
void handOn(Gtk::ScrolledWindow& part, bool (*hands)(const Gtk::Adjustment& own, double dy)) {
  auto wheel = Gtk::EventControllerScroll::create();
  wheel->set_flags(Gtk::EventControllerScroll::Flags::VERTICAL);
  wheel->set_propagation_phase(Gtk::PropagationPhase::CAPTURE);
  // The controller is captured as a plain pointer, since a RefPtr held by its own handler would
  // keep it alive in a cycle.
  wheel->signal_scroll().connect(sigc::track_object(
                                     [&part, hands, controller = wheel.get()](double, double dy) {
                                       if (!hands(*part.get_vadjustment(), dy)) return false;
                                       auto* page = around(part);
                                       if (!page) return false;
                                       move(*page, true, dy, controller->get_unit() == Gdk::ScrollUnit::SURFACE);
                                       return true;
                                     },
                                     part),
                                 false);
  part.add_controller(wheel);
}

}  // namespace

void passWhileStill(Gtk::ScrolledWindow& field) {
  handOn(field, [](const Gtk::Adjustment& own, double) { return still(own); });
}

void passAtEnds(Gtk::ScrolledWindow& part) {
  handOn(part, [](const Gtk::Adjustment& own, double dy) { return still(own) || atEndToward(own, dy); });
}

}  // namespace quor::PageScroll
