#include "QuorUI/browser/AIPanelColumn.hpp"

#include <algorithm>
#include <cmath>

namespace quor {

double AIPanelColumn::clampWidth(double wanted) {
  if (std::isnan(wanted)) return idealWidth;
  return std::clamp(wanted, minimumWidth, maximumWidth);
}

AIPanelColumn::AIPanelColumn() {
  add_css_class("quor-inspector");
  // The content takes the column's width, whatever width it would like itself.
  body_.set_policy(Gtk::PolicyType::EXTERNAL, Gtk::PolicyType::NEVER);
  set_hexpand(false);  // the page, not the column, takes the room left over
  set_child(body_);
  // A strip over the leading edge, so the handle takes no width from the content.
  handle_.set_size_request(6, -1);
  handle_.set_halign(Gtk::Align::START);
  handle_.set_cursor(Gdk::Cursor::create("col-resize"));
  drag_ = Gtk::GestureDrag::create();
  drag_->signal_drag_begin().connect(sigc::mem_fun(*this, &AIPanelColumn::onDragBegin));
  drag_->signal_drag_update().connect(sigc::mem_fun(*this, &AIPanelColumn::onDragUpdate));
  handle_.add_controller(drag_);
  add_overlay(handle_);
  setWidth(idealWidth);
}

void AIPanelColumn::setContent(Gtk::Widget& content) {
  content_ = &content;
  content.set_vexpand(true);
  body_.set_child(content);
}

void AIPanelColumn::setWidth(double wanted) {
  width_ = clampWidth(wanted);
  set_size_request(static_cast<int>(minimumWidth), -1);
  queue_resize();
}

// The drag is the handle's alone: the window, which moves by a drag on its background, never
// sees it.
void AIPanelColumn::onDragBegin(double x, double) {
  drag_->set_state(Gtk::EventSequenceState::CLAIMED);
  widthAtDragStart_ = width_;
  dragStart_ = x;
  pointerAtDragStart_ = xInWindow(x);
}

// The handle sits on the leading edge: moving it left widens the column. The pointer is
// followed in the window's coordinates: the handle moves with the edge it resizes, so an offset
// from the handle's own start would shrink with each step the edge takes.
void AIPanelColumn::onDragUpdate(double dx, double) {
  setWidth(widthAtDragStart_ - (xInWindow(dragStart_ + dx) - pointerAtDragStart_));
}

double AIPanelColumn::xInWindow(double x) {
  auto* root = dynamic_cast<Gtk::Widget*>(handle_.get_root());
  double inRoot = x, ignored = 0;
  if (root) handle_.translate_coordinates(*root, x, 0, inRoot, ignored);
  return inRoot;
}

}  // namespace quor
