#pragma once
#include <gtkmm/widget.h>

#include "QuorUI/design/Theme.hpp"
#include "QuorUI/design/ThemeFollower.hpp"
#include "widgets/QuorWidgetsBundle.hpp"

namespace quor {

// A placed widget: exactly the family's size with rounded corners, its background edge to
// edge and its content inside the content margins. Content that does not fit is cut at the
// edge instead of growing the widget. Popovers parented to it (its context menu) follow it.
class WidgetFrame : public Gtk::Widget {
 public:
  static constexpr int contentMargin = 14;

  WidgetFrame(WidgetSize size, WidgetBackground background, Gtk::Widget& content);
  ~WidgetFrame() override;

  const Theme& theme() const { return theme_; }

 protected:
  Gtk::SizeRequestMode get_request_mode_vfunc() const override;
  void measure_vfunc(Gtk::Orientation orientation, int forSize, int& minimum, int& natural, int& minimumBaseline,
                     int& naturalBaseline) const override;
  void size_allocate_vfunc(int width, int height, int baseline) override;
  void snapshot_vfunc(const Glib::RefPtr<Gtk::Snapshot>& snapshot) override;

 private:
  WidgetSize size_;
  WidgetBackground background_;
  Gtk::Widget& content_;
  Theme theme_;
  ThemeFollower follower_;
};

}  // namespace quor
