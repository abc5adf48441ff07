#pragma once
#include <gdkmm/rgba.h>

namespace quor {

// The look shared by the device picker, the devices panel and its launch lists.
namespace DeviceStyle {

// Adds the device views' style rules once.
void install();

// The green of a running device's dot.
Gdk::RGBA runningGreen();

}  // namespace DeviceStyle
}  // namespace quor
