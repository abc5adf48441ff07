/*
 * Offers the appearance as a row of segments and the theme as a grid of cards. A pick goes to the
 * model, and sync brings the marks in line with the stored settings when their change signal
 * fires, so a change made elsewhere shows here too. Segments and cards are found by index, so both
 * are built in the order of the lists they stand for.
 */
#include "QuorUI/design/accessibility/AccessibleName.hpp"
#include "QuorUI/settings/AppearanceSection.hpp"

#include <gtkmm/image.h>
#include <gtkmm/label.h>

#include "QuorUI/design/Symbols.hpp"
#include "QuorUI/settings/SettingsControls.hpp"
#include "QuorUI/settings/SettingsTexts.hpp"

namespace quor {
namespace {

// The width a card asks for decides how many fit in a line: at 600 wide three need 3 × 180 + 2 ×
// 14 = 568, while four would need 762.
constexpr int cardMinimum = 180;
constexpr int appearanceGridSpacing = 14;

// A segment shows its symbol before its title.
void decorate(Gtk::ToggleButton& segment, const SettingsTexts::AppearanceSegment& look) {
  auto* content = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, 6);
  auto* image = Gtk::make_managed<Gtk::Image>();
  image->set_from_icon_name(Symbols::iconName(look.symbol));
  content->append(*image);
  content->append(*Gtk::make_managed<Gtk::Label>(std::string(look.title)));
  content->set_halign(Gtk::Align::CENTER);
  segment.set_child(*content);
  segment.set_hexpand(true);
  AccessibleName::set(segment, std::string(look.title));
}

}  // namespace

AppearanceSection::AppearanceSection(AppModel& model)
    : Gtk::Box(Gtk::Orientation::VERTICAL, 20),
      model_(model),
      grid_([this](std::size_t index) { model_.setTheme(cards_[index]->id()); }) {
  std::vector<std::string> titles;
  for (const auto& segment : SettingsTexts::appearanceSegments) titles.emplace_back(segment.title);
  // Comes before the loop that decorates the segments, which asks for one by index for each title
  // given here.
  appearance_.setTitles(titles);
  for (std::size_t index = 0; index < titles.size(); ++index)
    decorate(appearance_.segment(index), SettingsTexts::appearanceSegments[index]);
  appearance_.set_size_request(360, -1);
  appearance_.set_hexpand(false);
  appearance_.nameAsGroup("Appearance");
  appearance_.signalPicked().connect(sigc::track_object(
      [this](std::size_t index) { model_.setAppearance(SettingsTexts::appearanceSegments[index].value); }, *this));
  appearanceCard_.append(appearance_);

  grid_.add_css_class("quor-theme-grid");
  AccessibleName::set(grid_, "Themes");
  grid_.set_homogeneous(true);
  grid_.set_column_spacing(appearanceGridSpacing);
  grid_.set_row_spacing(appearanceGridSpacing);
  grid_.set_min_children_per_line(1);
  grid_.set_max_children_per_line(static_cast<guint>(allCases<ThemeID>().size()));
  for (const auto id : allCases<ThemeID>()) {
    auto* card = Gtk::make_managed<ThemeSwatchCard>(id, false, [this, id] { model_.setTheme(id); });
    card->set_size_request(cardMinimum, -1);
    // The card joins the grid and cards_ in the same turn, so the index the grid reports finds the
    // same card in cards_.
    grid_.appendCard(*card);
    cards_.push_back(card);
  }
  themeCard_.append(grid_);

  append(appearanceCard_);
  append(themeCard_);
  model_.settings().settings().signalChanged().connect(sigc::mem_fun(*this, &AppearanceSection::sync));
  sync();
}

void AppearanceSection::sync() {
  const auto& settings = model_.currentSettings();
  for (std::size_t index = 0; index < SettingsTexts::appearanceSegments.size(); ++index)
    if (SettingsTexts::appearanceSegments[index].value == settings.appearance) appearance_.setSelected(index);
  // Stays empty when no card has the stored theme, which tells the grid that none is chosen.
  std::optional<std::size_t> chosen;
  for (std::size_t index = 0; index < cards_.size(); ++index) {
    cards_[index]->setSelected(cards_[index]->id() == settings.theme);
    if (cards_[index]->selected()) chosen = index;
  }
  grid_.setChosen(chosen);
}

}  // namespace quor
