/*
 * Draws a sweeping progress bar and builds the scanning card around it. In SweepBar, sweep_ moves
 * position_ between 0 and 1 and theme_ replaces the palette; either change queues a redraw that
 * places the highlight anew. ScanningBanner only lays out its members: the illustration in the
 * first column, and a nested grid with title, message and bar in the second.
 */
#include "QuorUI/design/ScanningBanner.hpp"

#include <gtkmm/snapshot.h>

#include "QuorUI/design/WrappingText.hpp"

namespace quor {
namespace {

void appendCapsule(GtkSnapshot* snapshot, const graphene_rect_t& bounds, const HexColor& colour) {
  GskRoundedRect capsule;
  // Half the height as corner radius turns both ends into half circles.
  gsk_rounded_rect_init_from_rect(&capsule, &bounds, bounds.size.height / 2);
  const GdkRGBA fill{float(colour.red()), float(colour.green()), float(colour.blue()), 1};
  gtk_snapshot_push_rounded_clip(snapshot, &capsule);
  gtk_snapshot_append_color(snapshot, &fill, &bounds);
  gtk_snapshot_pop(snapshot);
}

}  // namespace

SweepBar::SweepBar()
    : Glib::ObjectBase("QuorSweepBar"),
      palette_(Theme::standard().palette),
      theme_(*this, [this](const Theme& theme) {
        palette_ = theme.palette;
        queue_draw();
      }),
      sweep_(*this, 1100, true, ADW_EASE_IN_OUT_CUBIC, 0, 1, [this](double v) {
        position_ = v;
        queue_draw();
      }) {
  set_halign(Gtk::Align::FILL);
}

void SweepBar::measure_vfunc(Gtk::Orientation orientation, int, int& minimum, int& natural, int& minimumBaseline,
                             int& naturalBaseline) const {
  const bool horizontal = orientation == Gtk::Orientation::HORIZONTAL;
  // The height is fixed at 6, while the width may shrink from 320 down to 60 in a narrow window.
  minimum = horizontal ? 60 : 6;
  natural = horizontal ? 320 : 6;
  minimumBaseline = naturalBaseline = -1;
}

void SweepBar::snapshot_vfunc(const Glib::RefPtr<Gtk::Snapshot>& snapshot) {
  GtkSnapshot* shot = snapshot->gobj();
  // The widget fills its column, but the track stops at 320 pixels and stays at the left edge of
  // any wider space.
  const float width = std::min(320.0f, float(get_width())), height = 6;
  const float y = (get_height() - height) / 2;
  graphene_rect_t track = GRAPHENE_RECT_INIT(0, y, width, height);
  GskRoundedRect clip;
  gsk_rounded_rect_init_from_rect(&clip, &track, height / 2);
  gtk_snapshot_push_rounded_clip(shot, &clip);
  appendCapsule(shot, track, palette_.accentSoft);
  // The highlight takes 0.3 of the width and travels the other 0.7, so it never leaves the track.
  // At width 320 it is 96 wide and starts between x 0 and x 224, where its end meets 320. Changing
  // one factor means changing the other.
  graphene_rect_t highlight = GRAPHENE_RECT_INIT(float(0.7 * width * position_), y, 0.3f * width, height);
  appendCapsule(shot, highlight, palette_.accent);
  gtk_snapshot_pop(shot);
}

ScanningBanner::ScanningBanner()
    : illustration_(IllustrationKind::telescope, 4),
      title_("Scanning your projects\u2026"),
      message_("Reading manifests to work out how each project runs.") {
  add_css_class("quor-scanning");
  set_column_spacing(18);
  illustration_.set_size_request(90, 90);
  illustration_.set_valign(Gtk::Align::CENTER);
  title_.add_css_class("quor-scanning-title");
  title_.set_xalign(0);
  message_.add_css_class("quor-secondary");
  message_.set_xalign(0);
  message_.set_wrap(true);
  WrappingText::breakWithoutHyphens(message_);
  column_.set_valign(Gtk::Align::CENTER);
  // The text column takes the width that the illustration leaves, which gives the wrapping message
  // room.
  column_.set_hexpand(true);
  column_.set_row_spacing(8);
  column_.attach(title_, 0, 0);
  column_.attach(message_, 0, 1);
  column_.attach(bar_, 0, 2);
  attach(illustration_, 0, 0);
  attach(column_, 1, 0);
}

}  // namespace quor
