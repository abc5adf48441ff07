#pragma once
#include <adwaita.h>
#include <gtkmm/cssprovider.h>
#include <sigc++/sigc++.h>

#include <map>
#include <string_view>
#include <tuple>

#include "QuorUI/design/Theme.hpp"

namespace quor {

// Installs the user's theme on the display: forces or releases the colour scheme through
// libadwaita's style manager and swaps in the generated style sheet of the theme in the scheme
// actually in effect, so "System" follows the desktop's dark mode live, and its high-contrast
// preference too. One per application; windows reach it through their WindowContext.
class ThemeRoot : public sigc::trackable {
 public:
  ThemeRoot();
  ~ThemeRoot();
  ThemeRoot(const ThemeRoot&) = delete;
  ThemeRoot& operator=(const ThemeRoot&) = delete;

  void apply(ThemeID id, AppearanceMode appearance);
  const Theme& theme() const { return theme_; }
  sigc::signal<void()>& signalChanged() { return changed_; }

  // System releases the scheme to the desktop; Light and Dark force it.
  static AdwColorScheme colourScheme(AppearanceMode appearance);
  // Whether a GTK theme named as `GTK_THEME` names it ("name" or "name:variant") is GTK's own
  // high-contrast one, which a person picks for the contrast it gives.
  static bool isHighContrastTheme(std::string_view gtkTheme);

 private:
  static void onSchemeChanged(GObject*, GParamSpec*, gpointer self);
  // libadwaita's high-contrast preference (GNOME's "High Contrast" switch), or GTK's own
  // high-contrast theme chosen for the program.
  bool desktopAsksForHighContrast() const;
  void resolve();
  void install(const Theme& theme);

  AdwStyleManager* styleManager_;
  gulong darkHandler_ = 0;
  gulong highContrastHandler_ = 0;
  ThemeID id_ = ThemeID::ember;
  Theme theme_;
  std::map<std::tuple<ThemeID, bool, bool>, Glib::RefPtr<Gtk::CssProvider>> providers_;
  Glib::RefPtr<Gtk::CssProvider> installed_;
  Glib::RefPtr<Gtk::CssProvider> highContrast_;
  bool highContrastInstalled_ = false;
  sigc::signal<void()> changed_;
};

}  // namespace quor
