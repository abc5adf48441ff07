#pragma once
#include <gdkmm/rgba.h>
#include <gtkmm/widget.h>

#include <string>

namespace quor {

// The look shared by the device picker, the devices panel and its launch lists.
namespace DeviceStyle {

// Adds the device views' style rules once.
void install();

// The green of a running device's dot.
Gdk::RGBA runningGreen();

// What assistive technologies call a control whose face is not a plain label (a pill, a row).
void setAccessibleName(Gtk::Widget& widget, const std::string& name);

}  // namespace DeviceStyle
}  // namespace quor
