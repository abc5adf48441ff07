#pragma once
#include <gdkmm/rgba.h>
#include <gtkmm/widget.h>

#include <optional>

namespace quor {

// Plain glass, or glass washed with a colour given with its own opacity.
struct QuorGlassStyle {
  std::optional<Gdk::RGBA> tint;

  static QuorGlassStyle regular() { return {}; }
  static QuorGlassStyle tinted(const Gdk::RGBA& colour) { return {colour}; }
};

enum class GlassShape { capsule, circle, roundedRectangle };

// The translucent backing of the window's floating controls. GTK has no backdrop blur, so this
// is always the look-alike: a translucent surface fill, the tint over it, and a 1 px hairline of
// the text colour at 8 % over both. The widget is neither clipped nor inset.
namespace Glass {

void quorGlass(Gtk::Widget& widget, const QuorGlassStyle& style, GlassShape shape);
// The bordered and bordered-prominent button looks.
void quorGlassButton(Gtk::Widget& button);
void quorGlassProminentButton(Gtk::Widget& button);

}  // namespace Glass
}  // namespace quor
