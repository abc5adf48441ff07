#include "QuorUI/design/layout/SidewaysScroller.hpp"

#include <gtkmm/eventcontrollerscroll.h>

#include <gtkmm/adjustment.h>

#include <cmath>

namespace quor {

SidewaysScroll SidewaysScroll::route(double dx, double dy, bool shift) {
  if (shift) return {dx + dy, 0};
  if (std::abs(dy) > std::abs(dx)) return {0, dy};
  return {dx, 0};
}

SidewaysScroller::SidewaysScroller() : Glib::ObjectBase("QuorSidewaysScroller") {
  set_policy(Gtk::PolicyType::EXTERNAL, Gtk::PolicyType::NEVER);
  add_css_class("quor-sideways");
  // In the capture phase, before the scrolled window's own controller takes the event.
  scroll_ = Gtk::EventControllerScroll::create();
  scroll_->set_flags(Gtk::EventControllerScroll::Flags::BOTH_AXES);
  scroll_->set_propagation_phase(Gtk::PropagationPhase::CAPTURE);
  scroll_->signal_scroll().connect(sigc::mem_fun(*this, &SidewaysScroller::onScroll), false);
  add_controller(scroll_);
}

bool SidewaysScroller::onScroll(double dx, double dy) {
  const bool shift = (scroll_->get_current_event_state() & Gdk::ModifierType::SHIFT_MASK) == Gdk::ModifierType::SHIFT_MASK;
  const bool inPixels = scroll_->get_unit() == Gdk::ScrollUnit::SURFACE;
  const auto route = SidewaysScroll::route(dx, dy, shift);
  if (route.sideways != 0) move(*this, false, route.sideways, inPixels);
  if (route.page != 0) {
    auto* page = get_parent() ? dynamic_cast<Gtk::ScrolledWindow*>(get_parent()->get_ancestor(GTK_TYPE_SCROLLED_WINDOW)) : nullptr;
    if (page) move(*page, true, route.page, inPixels);
  }
  return true;
}

// The step GTK's own scrolled window takes for one wheel notch: the page size to the 2/3.
void SidewaysScroller::move(Gtk::ScrolledWindow& scroller, bool vertical, double delta, bool inPixels) {
  auto adjustment = vertical ? scroller.get_vadjustment() : scroller.get_hadjustment();
  if (!adjustment) return;
  const double step = inPixels ? 1.0 : std::pow(adjustment->get_page_size(), 2.0 / 3.0);
  adjustment->set_value(adjustment->get_value() + delta * step);
}

}  // namespace quor
