/*
 * Draws a label on a faint capsule and picks a text colour that stays legible on it. Both start
 * from `effectiveTint` but are applied separately: `applyTextColour` stores the shaded colour as a
 * Pango attribute, while `snapshot_vfunc` paints the fill at each drawing. A new tint or theme
 * therefore needs both a fresh attribute and a redraw.
 */
#include "QuorUI/design/Badge.hpp"

#include <gtkmm/snapshot.h>
#include <gtkmm/stylecontext.h>
#include <pangomm/attrlist.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "QuorCore/settings/HexColor.hpp"
#include "QuorUI/design/WindowContext.hpp"

namespace quor {
namespace {

constexpr double readableContrast = 4.5;

HexColor hex(const Gdk::RGBA& colour) {
  // 0.5 becomes 127.5, rounded to 128 and written as 80. The clamp keeps each channel to two
  // digits, so the text fits its 8 bytes with the closing null.
  const auto channel = [](double value) { return static_cast<int>(std::lround(std::clamp(value, 0.0, 1.0) * 255)); };
  char text[8];
  std::snprintf(text, sizeof text, "#%02x%02x%02x", channel(colour.get_red()), channel(colour.get_green()),
                channel(colour.get_blue()));
  return HexColor(text);
}

Gdk::RGBA mixedColour(const Gdk::RGBA& from, const Gdk::RGBA& to, double amount) {
  Gdk::RGBA result;
  result.set_rgba(from.get_red() + (to.get_red() - from.get_red()) * amount,
                  from.get_green() + (to.get_green() - from.get_green()) * amount,
                  from.get_blue() + (to.get_blue() - from.get_blue()) * amount, 1.0);
  return result;
}

}  // namespace

double Badge::contrast(const Gdk::RGBA& first, const Gdk::RGBA& second) {
  return HexColor::contrast(hex(first), hex(second));
}

Gdk::RGBA Badge::readableText(const Gdk::RGBA& tint, const Gdk::RGBA& surface) {
  // The capsule as it looks over the surface: a black tint on white gives 1 - 0.16 = 0.84 per
  // channel.
  const Gdk::RGBA fill = mixedColour(surface, tint, fillOpacity);
  Gdk::RGBA black, white;
  black.set_rgba(0, 0, 0);
  white.set_rgba(1, 1, 1);
  const Gdk::RGBA& towards = contrast(fill, black) >= contrast(fill, white) ? black : white;
  constexpr int steps = 40;
  // Step 0 is the tint itself and each further step moves 2.5% towards the end colour, so the
  // shade returned is the first that passes.
  for (int step = 0; step <= steps; ++step) {
    const Gdk::RGBA shade = mixedColour(tint, towards, double(step) / steps);
    if (contrast(shade, fill) >= readableContrast) return shade;
  }
  return towards;
}

Badge::Badge(std::string_view text, std::optional<Gdk::RGBA> tint)
    : Glib::ObjectBase("QuorBadge"),
      Gtk::Label(std::string(text)),
      tint_(tint),
      // The default tint follows the theme.
      theme_(*this, [this](const Theme&) {
        applyTextColour();
        queue_draw();
      }) {
  add_css_class("quor-badge");
  set_valign(Gtk::Align::CENTER);
  set_halign(Gtk::Align::START);
  applyTextColour();
}

void Badge::setTint(std::optional<Gdk::RGBA> tint) {
  tint_ = tint;
  applyTextColour();
  queue_draw();
}

// Read anew at each call, so a badge without a tint takes the colour of the present theme.
Gdk::RGBA Badge::effectiveTint() { return tint_ ? *tint_ : WindowContext::themeOf(*this).fg2(); }

void Badge::applyTextColour() {
  const Gdk::RGBA tint = readableText(effectiveTint(), WindowContext::themeOf(*this).surface());
  auto attributes = Pango::AttrList();
  auto colour = Pango::Attribute::create_attr_foreground(static_cast<guint16>(tint.get_red_u()),
                                                         static_cast<guint16>(tint.get_green_u()),
                                                         static_cast<guint16>(tint.get_blue_u()));
  attributes.insert(colour);
  set_attributes(attributes);
}

void Badge::snapshot_vfunc(const Glib::RefPtr<Gtk::Snapshot>& snapshot) {
  Gdk::RGBA fill = effectiveTint();
  fill.set_alpha(fillOpacity);
  // Drawing starts at the content box; the capsule takes in the padding around it.
  const Gtk::Border padding = get_style_context()->get_padding();
  const float width = float(get_width() + padding.get_left() + padding.get_right());
  const float height = float(get_height() + padding.get_top() + padding.get_bottom());
  // With 8 pixels of padding left and right, a content box 40 wide gives a capsule that starts at
  // -8 and is 56 wide.
  graphene_rect_t bounds = GRAPHENE_RECT_INIT(-float(padding.get_left()), -float(padding.get_top()), width, height);
  GskRoundedRect capsule;
  gsk_rounded_rect_init_from_rect(&capsule, &bounds, height / 2);
  gtk_snapshot_push_rounded_clip(snapshot->gobj(), &capsule);
  gtk_snapshot_append_color(snapshot->gobj(), fill.gobj(), &bounds);
  // The clip ends before the label draws, so it rounds the fill alone and the text lies on top.
  gtk_snapshot_pop(snapshot->gobj());
  Gtk::Label::snapshot_vfunc(snapshot);
}

}  // namespace quor
