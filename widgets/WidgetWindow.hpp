#pragma once
#include <gtkmm/popovermenu.h>
#include <gtkmm/window.h>
#include <gtkmm/windowhandle.h>

#include <memory>

#include "widgets/TimelineHost.hpp"
#include "widgets/WidgetFrame.hpp"
#include "widgets/WidgetOptions.hpp"
#include "widgets/WidgetView.hpp"

namespace quor {

class ThemeRoot;

// One placed widget: a small undecorated window of the family's size that shows the widget's
// view over its background and follows the snapshot. Dragging it anywhere moves it; its
// context menu (and Ctrl+W) removes it.
class WidgetWindow : public Gtk::Window {
 public:
  WidgetWindow(const WidgetOptions& options, ThemeRoot& themeRoot, LinkOpener openLink = {});
  ~WidgetWindow() override;

  WidgetView& view() { return *view_; }
  WidgetFrame& frame() { return frame_; }

 private:
  void installRemoveAction();
  void showMenu(double x, double y);

  std::unique_ptr<WidgetView> view_;
  Gtk::WindowHandle handle_;
  WidgetFrame frame_;
  Gtk::PopoverMenu menu_;
  TimelineHost host_;
};

}  // namespace quor
