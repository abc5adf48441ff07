/*
 * Draws a square tile in three layers: a gradient clipped to a rounded shape, the symbol, then a
 * thin edge. The colours are worked out from the name and the theme at every draw, so the setters
 * and the theme callback only store a value and ask for a redraw, or for a new layout when the
 * size changes.
 */
#include "QuorUI/design/IconTile.hpp"

#include <gtkmm/icontheme.h>
#include <gtkmm/snapshot.h>

#include "QuorUI/design/IconStyle.hpp"
#include "QuorUI/design/Symbols.hpp"

namespace quor {
namespace {

GdkRGBA tileRGBA(const IconStyle::RGB& colour, float alpha = 1) {
  return GdkRGBA{float(colour.red), float(colour.green), float(colour.blue), alpha};
}

}  // namespace

IconTile::IconTile(std::string name, std::string glyph, double size)
    : Glib::ObjectBase("QuorIconTile"),
      name_(std::move(name)),
      glyph_(std::move(glyph)),
      size_(size),
      theme_(*this, [this](const Theme& theme) {
        dark_ = theme.dark;
        queue_draw();
      }) {
  // Drawing covers `size_` from the top left corner, whatever room the widget gets; centring keeps
  // a larger parent from stretching the widget and leaving the tile off to one side.
  set_halign(Gtk::Align::CENTER);
  set_valign(Gtk::Align::CENTER);
}

void IconTile::setName(std::string name) {
  name_ = std::move(name);
  queue_draw();
}

void IconTile::setGlyph(std::string glyph) {
  glyph_ = std::move(glyph);
  queue_draw();
}

void IconTile::setSize(double size) {
  size_ = size;
  // The size is part of what the tile requests, so a redraw alone would leave the old room around
  // it.
  queue_resize();
}

void IconTile::measure_vfunc(Gtk::Orientation, int, int& minimum, int& natural, int& minimumBaseline,
                             int& naturalBaseline) const {
  // Rounded to the nearest whole pixel: 55.5 asks for 56. Both orientations give the same answer,
  // which keeps the tile square.
  minimum = natural = static_cast<int>(size_ + 0.5);
  minimumBaseline = naturalBaseline = -1;
}

void IconTile::snapshot_vfunc(const Glib::RefPtr<Gtk::Snapshot>& snapshot) {
  GtkSnapshot* shot = snapshot->gobj();
  const float side = static_cast<float>(size_);
  const auto colours = IconStyle::tileColours(IconStyle::hue(name_), dark_);
  graphene_rect_t bounds = GRAPHENE_RECT_INIT(0, 0, side, side);
  GskRoundedRect shape;
  // The corner radius follows the side: 12.6 for a side of 56.
  gsk_rounded_rect_init_from_rect(&shape, &bounds, side * 0.225f);

  // Each push needs its pop. The clip holds only the gradient, whose square corners it cuts off.
  gtk_snapshot_push_rounded_clip(shot, &shape);
  graphene_point_t start = GRAPHENE_POINT_INIT(0, 0), end = GRAPHENE_POINT_INIT(side, side);
  const GskColorStop stops[] = {{0, tileRGBA(colours.first)}, {1, tileRGBA(colours.second)}};
  gtk_snapshot_append_linear_gradient(shot, &bounds, &start, &end, stops, 2);
  gtk_snapshot_pop(shot);

  appendSymbol(shot, side);

  const float widths[] = {1, 1, 1, 1};
  const GdkRGBA edge{1, 1, 1, 0.18f};
  const GdkRGBA edges[] = {edge, edge, edge, edge};
  // Last, so the edge lies over the gradient's rim.
  gtk_snapshot_append_border(shot, &shape, widths, edges);
}

void IconTile::appendSymbol(GtkSnapshot* shot, float side) {
  // A side of 56 gives 23.52, rounded to 24 pixels, and so an offset of 16 on each side below.
  const int pixels = static_cast<int>(side * 0.42f + 0.5f);
  auto icons = Gtk::IconTheme::get_for_display(get_display());
  auto icon = icons->lookup_icon(Symbols::iconName(glyph_), pixels, get_scale_factor(),
                                 Gtk::TextDirection::NONE, Gtk::IconLookupFlags::FORCE_SYMBOLIC);
  if (!icon) return;
  const GdkRGBA white{1, 1, 1, 1};
  // A symbolic icon may use four colours, for the foreground, error, warning and success; white
  // for all four keeps it plain white.
  const GdkRGBA colours[] = {white, white, white, white};
  graphene_point_t offset = GRAPHENE_POINT_INIT((side - pixels) / 2, (side - pixels) / 2);
  // Save and restore confine the shift to the symbol; the edge is drawn afterwards in the tile's
  // own coordinates.
  gtk_snapshot_save(shot);
  gtk_snapshot_translate(shot, &offset);
  gtk_symbolic_paintable_snapshot_symbolic(GTK_SYMBOLIC_PAINTABLE(icon->gobj()), GDK_SNAPSHOT(shot), pixels, pixels,
                                           colours, 4);
  gtk_snapshot_restore(shot);
}

}  // namespace quor
