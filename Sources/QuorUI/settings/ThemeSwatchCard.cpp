/*
 * Draws a theme's preview card and keeps it showing the choice its caller last set. Each draw of
 * the preview takes the palette of the card's own theme in the light or dark variant last reported
 * by the theme follower, so a theme change needs only a redraw. A click is undone on the card
 * before the action runs; the check mark's visibility is the record it is restored from. Selection
 * therefore changes only through `setSelected`.
 */
#include "QuorUI/design/accessibility/AccessibleName.hpp"
#include "QuorUI/settings/ThemeSwatchCard.hpp"

#include <gtkmm/snapshot.h>

#include "QuorCore/settings/ThemeCatalog.hpp"
#include "QuorUI/design/Symbols.hpp"
#include "QuorUI/design/ThemeFollower.hpp"
#include "QuorUI/settings/SettingsControls.hpp"
#include "QuorUI/settings/SettingsStyle.hpp"

namespace quor {
namespace {

constexpr float previewHeight = 72;
constexpr float inset = 10;

GskRoundedRect rounded(float x, float y, float width, float height, float radius) {
  graphene_rect_t bounds = GRAPHENE_RECT_INIT(x, y, width, height);
  GskRoundedRect shape;
  gsk_rounded_rect_init_from_rect(&shape, &bounds, radius);
  return shape;
}

// The colour is laid over the shape's whole bounds and the clip cuts the corners. Each push needs
// its pop, or later drawing would stay clipped.
void fill(GtkSnapshot* shot, const GskRoundedRect& shape, const HexColor& colour) {
  gtk_snapshot_push_rounded_clip(shot, &shape);
  const GdkRGBA rgba = *Theme::rgba(colour).gobj();
  gtk_snapshot_append_color(shot, &rgba, &shape.bounds);
  gtk_snapshot_pop(shot);
}

void hairline(GtkSnapshot* shot, const GskRoundedRect& shape, const HexColor& colour) {
  const float widths[] = {1, 1, 1, 1};
  const GdkRGBA rgba = *Theme::rgba(colour).gobj();
  const GdkRGBA colours[] = {rgba, rgba, rgba, rgba};
  gtk_snapshot_append_border(shot, &shape, widths, colours);
}

}  // namespace

// The strip of previewed colours, drawn from the previewed theme's palette in the variant of
// the window's current theme.
class ThemeSwatchCard::Preview : public Gtk::Widget {
 public:
  explicit Preview(ThemeID id)
      : Glib::ObjectBase("QuorThemePreview"), id_(id), theme_(*this, [this](const Theme& theme) {
          dark_ = theme.dark;
          queue_draw();
        }) {
    set_hexpand(true);
  }

  bool dark() const { return dark_; }

 protected:
  void measure_vfunc(Gtk::Orientation orientation, int, int& minimum, int& natural, int& minimumBaseline,
                     int& naturalBaseline) const override {
    // The height is the same for any width. The minimum width of 140 holds the bottom row, which
    // ends at 10 + 46 + 6 + 40 + 6 + 16 = 124, with room for the inset.
    minimum = natural = orientation == Gtk::Orientation::VERTICAL ? int(previewHeight) : 140;
    minimumBaseline = naturalBaseline = -1;
  }

  void snapshot_vfunc(const Glib::RefPtr<Gtk::Snapshot>& snapshot) override {
    GtkSnapshot* shot = snapshot->gobj();
    const Palette palette = ThemeCatalog::palette(id_, dark_);
    const float width = float(get_width());
    // The card around it is the window's canvas too: a hairline tells the two apart.
    const auto strip = rounded(0, 0, width, previewHeight, 12);
    fill(shot, strip, palette.canvas);
    hairline(shot, strip, palette.line);
    // Bottom-leading row: a surface tile with its hairline, an accent capsule, a soft dot.
    const float tileTop = previewHeight - inset - 30;
    const auto tile = rounded(inset, tileTop, 46, 30, 6);
    fill(shot, tile, palette.surface);
    hairline(shot, tile, palette.line);
    // The tile's top is 72 - 10 - 30 = 32, so its middle is 47; the 16 high capsule and dot start
    // at 39 and are centred on it.
    const float middle = tileTop + 15;
    fill(shot, rounded(inset + 46 + 6, middle - 8, 40, 16, 8), palette.accent);
    fill(shot, rounded(inset + 46 + 6 + 40 + 6, middle - 8, 16, 16, 8), palette.accentSoft);
  }

 private:
  ThemeID id_;
  // Stands before `theme_`, so it is already initialised if the follower calls back while being
  // constructed.
  bool dark_ = false;
  ThemeFollower theme_;
};

ThemeSwatchCard::ThemeSwatchCard(ThemeID id, bool selected, std::function<void()> action)
    : id_(id), action_(std::move(action)), preview_(Gtk::make_managed<Preview>(id)) {
  SettingsStyle::install();
  add_css_class("quor-theme-card");
  const std::string& name = ThemeCatalog::displayNames().at(id);
  name_.set_text(name);
  name_.add_css_class("quor-theme-card-name");
  name_.set_xalign(0);
  name_.set_hexpand(true);
  name_.set_ellipsize(Pango::EllipsizeMode::END);
  check_.set_from_icon_name(Symbols::iconName("checkmark.circle.fill"));
  check_.add_css_class("quor-theme-card-check");
  nameRow_.append(name_);
  nameRow_.append(check_);
  column_.append(*preview_);
  column_.append(nameRow_);
  set_child(column_);
  AccessibleName::set(*this, name + " theme");
  AccessibleName::makeOption(*this);
  setSelected(selected);
  signal_toggled().connect(sigc::track_object(
      [this] {
        if (syncing_) return;
        // A card shows the caller's choice, not its own toggle state: the caller says again.
        const bool shown = check_.get_visible();
        // GTK has already flipped the toggle: clicking the chosen card turned it off, and this
        // turns it on again. It comes before the action, so a choice the action makes is not
        // overwritten.
        setSelected(shown);
        if (action_) action_();
      },
      *this));
}

void ThemeSwatchCard::setSelected(bool selected) {
  // `set_active` emits `toggled` at once when the state changes; the flag keeps that from counting
  // as a click and running the action.
  syncing_ = true;
  set_active(selected);
  syncing_ = false;
  check_.set_visible(selected);
  AccessibleName::setChosen(*this, selected);
}

bool ThemeSwatchCard::previewsDark() const { return preview_->dark(); }

}  // namespace quor
