#pragma once
#include <string_view>

namespace quor {

// The device a Flutter app runs on when the user picked none: this desktop. The scanner appends
// " -d " and this name to every detected Flutter run command, a kind-changing override is
// rebuilt with it, and the override rows compare against commands built with it; all three
// must agree, so the name lives here once.
inline constexpr std::string_view flutterHostDevice = "linux";
// Its name as `flutter devices` gives it.
inline constexpr std::string_view flutterHostDeviceName = "Linux";

}  // namespace quor
