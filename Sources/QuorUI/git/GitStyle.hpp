#pragma once
#include <gtkmm/button.h>
#include <gtkmm/widget.h>

#include <string>

namespace quor {

// The Git tab's style rules and the small pieces its views share.
namespace GitStyle {

// The rules, against the theme's named colours; installed once per display.
void install();

// The rounded surface behind a scrolled list, holding `content` inset past its corners' curve:
// nothing needs a rounded clip, which costs much to draw without a GPU.
Gtk::Widget* surface(Gtk::Widget& content);

// A button showing a symbol before its title.
Gtk::Button* labelledButton(const std::string& systemImage, const std::string& title);

// The standard tints of the tab: blue (ahead, hunk headers), orange (behind, warnings), green
// and red (added and removed lines).
inline constexpr const char* blue = "#3584e4";
inline constexpr const char* orange = "#ff7800";

}  // namespace GitStyle
}  // namespace quor
