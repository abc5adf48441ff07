/*
 * Splits each scroll event over a row into a sideways part for the row and a vertical part for the
 * page around it. The controller catches the event on its way down, onScroll lets route pick one
 * of the two targets, and PageScroll does the moving.
 */
#include "QuorUI/design/layout/SidewaysScroller.hpp"

#include <gtkmm/eventcontrollerscroll.h>

#include <cmath>

#include "QuorUI/design/layout/PageScroll.hpp"

namespace quor {

SidewaysScroll SidewaysScroll::route(double dx, double dy, bool shift) {
  // For (2, -5), Shift gives -3 sideways; without it the page gets -5. A tie goes sideways.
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
  if (route.sideways != 0) PageScroll::move(*this, false, route.sideways, inPixels);
  if (route.page != 0)
    if (auto* page = PageScroll::around(*this)) PageScroll::move(*page, true, route.page, inPixels);
  // Reports the event as handled even when nothing moved, so the scrolled window's own controller
  // does not act on it as well.
  return true;
}

}  // namespace quor
