/*
 * Draws a round avatar from three settings: display name, colour and photo path. The constructor,
 * setSettings and the decoder's signal all lead to followPhoto, which asks AvatarPhotos for a
 * texture and keeps it in photo_. Drawing then goes one of two ways inside the same circular clip:
 * the texture if photo_ is set, otherwise initials on a coloured disc worked out by look. A theme
 * change replaces palette_, which the initials read afresh at each draw.
 */
#include "QuorUI/design/ProfileAvatar.hpp"

#include <gtkmm/snapshot.h>
#include <pangomm/layout.h>

#include <algorithm>

#include "QuorKit/TextCut.hpp"
#include "QuorUI/design/AvatarPhotos.hpp"

namespace quor {
namespace {

GdkRGBA avatarRGBA(const HexColor& colour, float alpha = 1) {
  return GdkRGBA{float(colour.red()), float(colour.green()), float(colour.blue()), alpha};
}

}  // namespace

ProfileAvatar::ProfileAvatar(const AppSettings& settings, double size)
    : Glib::ObjectBase("QuorProfileAvatar"),
      drawn_(drawnOf(settings)),
      size_(size),
      palette_(Theme::standard().palette),
      theme_(*this, [this](const Theme& theme) {
        palette_ = theme.palette;
        queue_draw();
      }) {
  // Centred rather than filled, so a larger parent does not stretch the widget: snapshot_vfunc
  // draws by size_ from the top left corner, not by the width it was given.
  set_halign(Gtk::Align::CENTER);
  set_valign(Gtk::Align::CENTER);
  // Connected before the first lookup, so a decode which that lookup finds pending is heard when
  // it ends.
  AvatarPhotos::signalDecoded().connect(sigc::mem_fun(*this, &ProfileAvatar::followPhoto));
  followPhoto();
}

ProfileAvatar::Drawn ProfileAvatar::drawnOf(const AppSettings& settings) {
  return {settings.displayName, settings.avatarColorHex, settings.avatarPhotoPath};
}

void ProfileAvatar::setSettings(const AppSettings& settings) {
  drawn_ = drawnOf(settings);
  followPhoto();
  // followPhoto asks for a redraw only when it takes a different texture, so a new name or colour,
  // or a photo taken away, needs this one.
  queue_draw();
}

// While a new version of the file is decoded the avatar keeps what it shows, unless the photo
// itself went: then the initials show at once.
void ProfileAvatar::followPhoto() {
  if (!drawn_.photoPath) {
    photo_.reset();
    return;
  }
  const auto found = AvatarPhotos::lookup(*drawn_.photoPath);
  // Only a pending decode of the same path keeps the old texture. With another path the code goes
  // on and takes what lookup gave, so the former photo does not linger under the new setting.
  if (found.pending && photoPath_ == drawn_.photoPath) return;
  photoPath_ = drawn_.photoPath;
  if (found.texture != photo_) {
    photo_ = found.texture;
    queue_draw();
  }
}

ProfileAvatar::Look ProfileAvatar::look(const AppSettings& settings, const Palette& palette) {
  return look(drawnOf(settings), palette);
}

ProfileAvatar::Look ProfileAvatar::look(const Drawn& drawn, const Palette& palette) {
  const HexColor disc = drawn.colorHex ? HexColor(*drawn.colorHex) : palette.accent;
  return Look{disc, HexColor::bestText(disc), AppSettings::initials(oneLine(drawn.displayName))};
}

Glib::RefPtr<Gdk::Texture> ProfileAvatar::loadPhoto(const AppSettings& settings) {
  // An unreadable photo quietly gives the initials.
  return settings.avatarPhotoPath ? AvatarPhotos::decode(*settings.avatarPhotoPath) : Glib::RefPtr<Gdk::Texture>();
}

void ProfileAvatar::measure_vfunc(Gtk::Orientation, int, int& minimum, int& natural, int& minimumBaseline,
                                  int& naturalBaseline) const {
  // Rounds to the nearest pixel, 32.4 to 32 and 32.5 to 33, and ignores the orientation to ask for
  // a square.
  minimum = natural = static_cast<int>(size_ + 0.5);
  minimumBaseline = naturalBaseline = -1;
}

void ProfileAvatar::snapshot_vfunc(const Glib::RefPtr<Gtk::Snapshot>& snapshot) {
  GtkSnapshot* shot = snapshot->gobj();
  const float side = static_cast<float>(size_);
  graphene_rect_t bounds = GRAPHENE_RECT_INIT(0, 0, side, side);
  GskRoundedRect circle;
  gsk_rounded_rect_init_from_rect(&circle, &bounds, side / 2);
  gtk_snapshot_push_rounded_clip(shot, &circle);
  if (photo_)
    appendPhoto(shot, side);
  else
    appendInitials(shot, side);
  gtk_snapshot_pop(shot);
  const float widths[] = {1, 1, 1, 1};
  const GdkRGBA edge{1, 1, 1, 0.25f};
  const GdkRGBA edges[] = {edge, edge, edge, edge};
  gtk_snapshot_append_border(shot, &circle, widths, edges);
}

void ProfileAvatar::appendPhoto(GtkSnapshot* shot, float side) {
  // Fill the circle, keeping the aspect ratio: the longer side overflows and is cut off.
  const float width = float(photo_->get_width()), height = float(photo_->get_height());
  // Scaling by the shorter side covers the circle. A 400 by 200 photo at side 32 has scale 0.16,
  // so it is drawn 64 by 32 from x -16, and 16 pixels are cut at either end.
  const float scale = side / std::min(width, height);
  graphene_rect_t area = GRAPHENE_RECT_INIT((side - width * scale) / 2, (side - height * scale) / 2, width * scale,
                                            height * scale);
  gtk_snapshot_append_texture(shot, photo_->gobj(), &area);
}

void ProfileAvatar::appendInitials(GtkSnapshot* shot, float side) {
  const Look fallback = look(drawn_, palette_);
  graphene_rect_t bounds = GRAPHENE_RECT_INIT(0, 0, side, side);
  const GdkRGBA disc = avatarRGBA(fallback.disc);
  gtk_snapshot_append_color(shot, &disc, &bounds);

  auto layout = create_pango_layout(fallback.initials);
  Pango::FontDescription font;
  font.set_family("Sans");
  font.set_weight(Pango::Weight::BOLD);
  // An absolute size is in Pango units rather than points, so the letters stay at 0.4 of the disc:
  // 12.8 pixels at side 32.
  font.set_absolute_size(side * 0.4 * PANGO_SCALE);
  layout->set_font_description(font);
  int textWidth = 0, textHeight = 0;
  layout->get_pixel_size(textWidth, textHeight);
  graphene_point_t origin = GRAPHENE_POINT_INIT((side - textWidth) / 2, (side - textHeight) / 2);
  // The layout is drawn at the origin, so the origin is moved; save and restore keep that shift
  // from what is drawn next.
  gtk_snapshot_save(shot);
  gtk_snapshot_translate(shot, &origin);
  const GdkRGBA text = avatarRGBA(fallback.text);
  gtk_snapshot_append_layout(shot, layout->gobj(), &text);
  gtk_snapshot_restore(shot);
}

}  // namespace quor
