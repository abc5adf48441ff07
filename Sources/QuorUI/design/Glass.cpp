/*
 * Gives widgets their glass look mostly by adding and removing CSS classes, whose rules live in
 * style sheets. Only a tint, which can be any colour, needs a provider made for the one widget.
 */
#include "QuorUI/design/Glass.hpp"

#include <gtkmm/cssprovider.h>
#include <gtkmm/stylecontext.h>

#include "QuorUI/design/ThemeStyleSheet.hpp"

namespace quor::Glass {
namespace {

const char* shapeClass(GlassShape shape) {
  switch (shape) {
    case GlassShape::circle: return "circle";
    case GlassShape::roundedRectangle: return "rounded";
    case GlassShape::capsule: break;
  }
  // Capsule leaves the switch to end here, so the function returns a class whatever the value.
  return "capsule";
}

// The tint lies over the material: a background image is drawn above the background colour.
void applyTint(Gtk::Widget& widget, const Gdk::RGBA& tint) {
  auto provider = Gtk::CssProvider::create();
  provider->load_from_data("* { background-image: image(" + std::string(tint.to_string()) + "); }");
  // One step above application priority, so the tint wins over a background image set by a style
  // sheet loaded at that priority.
  widget.get_style_context()->add_provider(provider, GTK_STYLE_PROVIDER_PRIORITY_APPLICATION + 1);
}

}  // namespace

void quorGlass(Gtk::Widget& widget, const QuorGlassStyle& style, GlassShape shape) {
  widget.add_css_class("quor-glass");
  widget.add_css_class(shapeClass(shape));
  if (style.tint) applyTint(widget, *style.tint);
}

void quorGlassButton(Gtk::Widget& button) {
  // A flat button draws no background at rest, which would hide the glass.
  button.remove_css_class("flat");
  button.add_css_class("quor-glass-button");
}

void quorGlassProminentButton(Gtk::Widget& button) {
  quorGlassButton(button);
  button.add_css_class("suggested-action");
}

}  // namespace quor::Glass
