/*
 * Builds a clickable card from a drawn preview above a row with the theme's name and a check mark.
 * The preview takes its colours from the palette of its own theme and follows the current theme
 * just for the choice between light and dark. A click runs the caller's action and leaves the
 * selection alone; setSelected is what changes the mark, the style class and the pressed state
 * together.
 */
#include "QuorUI/onboarding/ThemeSwatchCard.hpp"

#include <gtkmm/box.h>
#include <gtkmm/label.h>
#include <gtkmm/snapshot.h>

#include "QuorCore/settings/ThemeCatalog.hpp"
#include "QuorUI/design/AccessibleName.hpp"
#include "QuorUI/design/Symbols.hpp"
#include "QuorUI/onboarding/OnboardingStyle.hpp"
#include "QuorUI/onboarding/ViewParts.hpp"

namespace quor {
namespace {

GdkRGBA rgba(const HexColor& colour) {
  return {static_cast<float>(colour.red()), static_cast<float>(colour.green()), static_cast<float>(colour.blue()), 1};
}

void appendRounded(GtkSnapshot* snapshot, const graphene_rect_t& bounds, float radius, const HexColor& fill) {
  GskRoundedRect shape;
  gsk_rounded_rect_init_from_rect(&shape, &bounds, radius);
  const GdkRGBA colour = rgba(fill);
  gtk_snapshot_push_rounded_clip(snapshot, &shape);
  gtk_snapshot_append_color(snapshot, &colour, &bounds);
  gtk_snapshot_pop(snapshot);
}

// The scene of the previewed theme: its canvas, with a surface card, an accent capsule and a
// soft accent dot in the bottom-leading corner.
class SwatchPreview : public Gtk::Widget {
 public:
  explicit SwatchPreview(ThemeID id)
      : Glib::ObjectBase("QuorSwatchPreview"), id_(id), follower_(*this, [this](const Theme& theme) {
          dark_ = theme.dark;
          queue_draw();
        }) {
    set_size_request(-1, 72);
    set_hexpand(true);
  }

 protected:
  void snapshot_vfunc(const Glib::RefPtr<Gtk::Snapshot>& snapshot) override {
    const Palette palette = ThemeCatalog::palette(id_, dark_);
    GtkSnapshot* shot = snapshot->gobj();
    const float height = static_cast<float>(get_height());
    appendRounded(shot, GRAPHENE_RECT_INIT(0, 0, static_cast<float>(get_width()), height), 12, palette.canvas);
    // The middle of the row of shapes lies 10 plus half the surface card's 30 above the bottom
    // edge: at a height of 72 it is 47, so that card spans 32 to 62.
    const float middle = height - 10 - 15;
    // The border is a larger shape in the line colour beneath the surface: 46 × 30 under 44 × 28
    // leaves a rim 1 wide, and the radius drops from 6 to 5 to keep it even round the corners.
    appendRounded(shot, GRAPHENE_RECT_INIT(10, middle - 15, 46, 30), 6, palette.line);
    appendRounded(shot, GRAPHENE_RECT_INIT(11, middle - 14, 44, 28), 5, palette.surface);
    // A radius of 8 is half the height of 16, which makes this a capsule and the 16 × 16 shape
    // after it a circle.
    appendRounded(shot, GRAPHENE_RECT_INIT(62, middle - 8, 40, 16), 8, palette.accent);
    appendRounded(shot, GRAPHENE_RECT_INIT(108, middle - 8, 16, 16), 8, palette.accentSoft);
  }

 private:
  ThemeID id_;
  bool dark_ = false;
  ThemeFollower follower_;
};

}  // namespace

ThemeSwatchCard::ThemeSwatchCard(ThemeID id, bool selected, std::function<void()> action)
    : id_(id), action_(std::move(action)) {
  OnboardingStyle::install();
  const std::string name = ThemeCatalog::displayNames().at(id);
  auto* content = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::VERTICAL, 10);
  content->append(*Gtk::make_managed<SwatchPreview>(id));
  auto* nameRow = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, 6);
  auto& title = ViewParts::label(name, "quor-card-title", false);
  title.set_hexpand(true);
  check_.set_from_icon_name(Symbols::iconName("checkmark.circle.fill"));
  check_.add_css_class("quor-accent-icon");
  nameRow->append(title);
  nameRow->append(check_);
  content->append(*nameRow);
  set_child(*content);
  add_css_class("quor-choice-card");
  set_tooltip_text(name);
  AccessibleName::set(*this, name);
  signal_clicked().connect([this] {
    if (action_) action_();
  });
  setSelected(selected);
}

void ThemeSwatchCard::setSelected(bool selected) {
  selected_ = selected;
  // Opacity instead of visibility keeps the mark's place in the row, so the title's width does not
  // change with the choice.
  check_.set_opacity(selected ? 1 : 0);
  if (selected) add_css_class("selected");
  else remove_css_class("selected");
  AccessibleName::setPressed(*this, selected);
}

}  // namespace quor
