#pragma once
#include <gtkmm.h>

namespace quor {

// The detail page's trailing inspector: a column the user widens or narrows by dragging the
// handle on its leading edge, between 320 and 520 points. It opens at 380 and keeps the
// width the user gave it for as long as the page lives; where the page needs the room, it is
// shown narrower, down to 320 (`InspectorSplit`).
class AIPanelColumn : public Gtk::Overlay {
 public:
  static constexpr double minimumWidth = 320, idealWidth = 380, maximumWidth = 520;

  // The width a wanted width becomes: within the column's bounds, the ideal one when it is no
  // number at all.
  static double clampWidth(double wanted);

  AIPanelColumn();

  void setContent(Gtk::Widget& content);
  bool hasContent() const { return content_ != nullptr; }
  Gtk::Widget* content() { return content_; }
  double width() const { return width_; }
  // Clamped; what a drag of the handle does.
  void setWidth(double wanted);

  Gtk::Widget& handle() { return handle_; }
  Glib::RefPtr<Gtk::GestureDrag> handleDrag() { return drag_; }

 private:
  void onDragBegin(double x, double y);
  void onDragUpdate(double dx, double dy);
  // A point of the handle, in its window's coordinates.
  double xInWindow(double x);

  double width_ = idealWidth;
  double widthAtDragStart_ = idealWidth;
  double dragStart_ = 0;
  double pointerAtDragStart_ = 0;
  Gtk::Box handle_;
  Gtk::ScrolledWindow body_;
  Gtk::Widget* content_ = nullptr;
  Glib::RefPtr<Gtk::GestureDrag> drag_;
};

}  // namespace quor
