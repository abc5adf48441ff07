#pragma once
#include <gtkmm/box.h>
#include <gtkmm/overlay.h>

#include <functional>

#include "QuorUI/design/MotionBin.hpp"

namespace quor {

// A dialog drawn inside the window: a dark scrim over everything, and the content on a rounded
// canvas panel in the middle. A click on the scrim, Escape and the content's close action all
// run `onClose`, the presenter's way of dismissing it; the page under the scrim gets nothing.
class ModalLayer : public Gtk::Overlay {
 public:
  ModalLayer(Gtk::Widget& content, std::function<void()> onClose);

  void close();
  // The transitions: the scrim fades, the panel fades and grows from 0.94.
  void enter();
  void leave(std::function<void()> done);
  double shown() const { return shown_.value(); }
  Gtk::Widget& scrim() { return scrim_; }
  Gtk::Widget& panel() { return panel_; }

 private:
  void show(double amount);

  Gtk::Box scrim_;
  Gtk::Box panel_;
  MotionBin panelMotion_;
  std::function<void()> onClose_;
  double scale_ = 1;
  SpringValue shown_;
};

}  // namespace quor
