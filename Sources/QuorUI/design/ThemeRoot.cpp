/*
 * Keeps one theme's style sheet on the display and tells listeners when it changes. A new choice
 * through apply() and a notification from the style manager both end in resolve(), which compares
 * what is wanted with `theme_` and, on a difference, installs the new sheet before it emits the
 * signal. `installed_` and `highContrastInstalled_` mirror what the display holds, so that
 * install() and the destructor remove just that.
 */
#include "QuorUI/design/ThemeRoot.hpp"

#include <gtkmm/stylecontext.h>

#include "QuorUI/design/DesktopTextSize.hpp"
#include "QuorUI/design/Symbols.hpp"
#include "QuorUI/design/ThemeStyleSheet.hpp"

namespace quor {

ThemeRoot::ThemeRoot() : theme_(Theme::standard()) {
  adw_init();  // idempotent; the application calls it in its start-up as well
  Symbols::installBundledIcons();
  styleManager_ = adw_style_manager_get_default();
  darkHandler_ = g_signal_connect(styleManager_, "notify::dark", G_CALLBACK(&ThemeRoot::onSchemeChanged), this);
  highContrastHandler_ =
      g_signal_connect(styleManager_, "notify::high-contrast", G_CALLBACK(&ThemeRoot::onSchemeChanged), this);
  // The scheme is still the light one of `Theme::standard()`; the next resolve() reads the real
  // one. No signal is needed, as nothing can be connected yet.
  theme_ = Theme::resolve(id_, theme_.dark, desktopAsksForHighContrast());
  install(theme_);
}

ThemeRoot::~ThemeRoot() {
  // The style manager outlives this object and its handlers hold a bare `this`.
  g_signal_handler_disconnect(styleManager_, darkHandler_);
  g_signal_handler_disconnect(styleManager_, highContrastHandler_);
  if (installed_) Gtk::StyleContext::remove_provider_for_display(Gdk::Display::get_default(), installed_);
  if (highContrastInstalled_) Gtk::StyleContext::remove_provider_for_display(Gdk::Display::get_default(), highContrast_);
}

AdwColorScheme ThemeRoot::colourScheme(AppearanceMode appearance) {
  switch (appearance) {
    case AppearanceMode::light: return ADW_COLOR_SCHEME_FORCE_LIGHT;
    case AppearanceMode::dark: return ADW_COLOR_SCHEME_FORCE_DARK;
    case AppearanceMode::system: break;
  }
  return ADW_COLOR_SCHEME_DEFAULT;
}

void ThemeRoot::apply(ThemeID id, AppearanceMode appearance) {
  // Set before the scheme: a re-entered resolve() reads `id_`, and would otherwise install and
  // announce the old theme in the new scheme.
  id_ = id;
  // Setting the scheme may change `dark` and so re-enter resolve(); resolving afterwards as
  // well covers a scheme that did not change.
  adw_style_manager_set_color_scheme(styleManager_, colourScheme(appearance));
  resolve();
}

bool ThemeRoot::isHighContrastTheme(std::string_view gtkTheme) {
  // "HighContrast:dark" is cut to "HighContrast"; without a colon find() gives npos and the whole
  // name stays.
  const std::string_view name = gtkTheme.substr(0, gtkTheme.find(':'));
  return name == "HighContrast" || name == "HighContrastInverse";
}

bool ThemeRoot::desktopAsksForHighContrast() const {
  const char* gtkTheme = g_getenv("GTK_THEME");
  return adw_style_manager_get_high_contrast(styleManager_) || (gtkTheme && isHighContrastTheme(gtkTheme));
}

void ThemeRoot::onSchemeChanged(GObject*, GParamSpec*, gpointer self) { static_cast<ThemeRoot*>(self)->resolve(); }

void ThemeRoot::resolve() {
  const bool dark = adw_style_manager_get_dark(styleManager_);
  const bool highContrast = desktopAsksForHighContrast();
  if (theme_.id == id_ && theme_.dark == dark && theme_.highContrast == highContrast && installed_) return;
  theme_ = Theme::resolve(id_, dark, highContrast);
  install(theme_);
  // Last, so that listeners who ask for theme() get the new one with its sheet already in place.
  changed_.emit();
}

void ThemeRoot::install(const Theme& theme) {
  // An empty entry is made on first use and filled below; switching back to a variant later reuses
  // its provider.
  auto& provider = providers_[{theme.id, theme.dark, theme.highContrast}];
  if (!provider) {
    provider = DesktopTextSize::provider(ThemeStyleSheet::css(theme));
  }
  auto display = Gdk::Display::get_default();
  if (theme.highContrast != highContrastInstalled_) {
    if (!highContrast_) highContrast_ = DesktopTextSize::provider(ThemeStyleSheet::highContrastRules());
    if (theme.highContrast)
      Gtk::StyleContext::add_provider_for_display(display, highContrast_, GTK_STYLE_PROVIDER_PRIORITY_APPLICATION + 2);
    else
      Gtk::StyleContext::remove_provider_for_display(display, highContrast_);
    highContrastInstalled_ = theme.highContrast;
  }
  // Equal pointers mean the same cached variant, already on the display.
  if (installed_ == provider) return;
  if (installed_) Gtk::StyleContext::remove_provider_for_display(display, installed_);
  Gtk::StyleContext::add_provider_for_display(display, provider, GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
  installed_ = provider;
}

}  // namespace quor
