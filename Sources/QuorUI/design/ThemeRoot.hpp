#pragma once
#include <adwaita.h>
#include <gtkmm/cssprovider.h>
#include <sigc++/sigc++.h>

#include <map>
#include <utility>

#include "QuorUI/design/Theme.hpp"

namespace quor {

// Installs the user's theme on the display: forces or releases the colour scheme through
// libadwaita's style manager and swaps in the generated style sheet of the theme in the scheme
// actually in effect, so "System" follows the desktop's dark mode live. One per application;
// windows reach it through their WindowContext.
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

 private:
  static void onDarkChanged(GObject*, GParamSpec*, gpointer self);
  void resolve();
  void install(const Theme& theme);

  AdwStyleManager* styleManager_;
  gulong darkHandler_ = 0;
  ThemeID id_ = ThemeID::ember;
  Theme theme_;
  std::map<std::pair<ThemeID, bool>, Glib::RefPtr<Gtk::CssProvider>> providers_;
  Glib::RefPtr<Gtk::CssProvider> installed_;
  sigc::signal<void()> changed_;
};

}  // namespace quor
