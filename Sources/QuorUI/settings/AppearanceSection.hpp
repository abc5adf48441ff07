#pragma once
#include <gtkmm/box.h>

#include <vector>

#include "QuorUI/app/AppModel.hpp"
#include "QuorUI/browser/SegmentedPicker.hpp"
#include "QuorUI/settings/SettingsCard.hpp"
#include "QuorUI/settings/ThemeGrid.hpp"
#include "QuorUI/settings/ThemeSwatchCard.hpp"

namespace quor {

// The appearance section: light, dark or the desktop's choice, and the theme. Both take effect
// at once, since the windows follow the settings. Keeps no state.
class AppearanceSection : public Gtk::Box {
 public:
  explicit AppearanceSection(AppModel& model);

  SegmentedPicker& appearancePicker() { return appearance_; }
  const std::vector<ThemeSwatchCard*>& themeCards() const { return cards_; }

 private:
  void sync();

  AppModel& model_;
  SettingsCard appearanceCard_{"Appearance"};
  SettingsCard themeCard_{"Theme",
                          "Themes change the accent colour. Tolvane Ember takes its colours from the Tolvane web site."};
  SegmentedPicker appearance_;
  ThemeGrid grid_;
  std::vector<ThemeSwatchCard*> cards_;
};

}  // namespace quor
