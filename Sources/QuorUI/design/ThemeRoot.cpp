#include "QuorUI/design/ThemeRoot.hpp"

#include <gtkmm/stylecontext.h>

#include "QuorUI/design/ThemeStyleSheet.hpp"

namespace quor {

ThemeRoot::ThemeRoot() : theme_(Theme::standard()) {
  adw_init();  // idempotent; the application calls it in its start-up as well
  styleManager_ = adw_style_manager_get_default();
  darkHandler_ = g_signal_connect(styleManager_, "notify::dark", G_CALLBACK(&ThemeRoot::onDarkChanged), this);
  install(theme_);
}

ThemeRoot::~ThemeRoot() {
  g_signal_handler_disconnect(styleManager_, darkHandler_);
  if (installed_) Gtk::StyleContext::remove_provider_for_display(Gdk::Display::get_default(), installed_);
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
  id_ = id;
  // Setting the scheme may change `dark` and so re-enter resolve(); resolving afterwards as
  // well covers a scheme that did not change.
  adw_style_manager_set_color_scheme(styleManager_, colourScheme(appearance));
  resolve();
}

void ThemeRoot::onDarkChanged(GObject*, GParamSpec*, gpointer self) { static_cast<ThemeRoot*>(self)->resolve(); }

void ThemeRoot::resolve() {
  const bool dark = adw_style_manager_get_dark(styleManager_);
  if (theme_.id == id_ && theme_.dark == dark && installed_) return;
  theme_ = Theme::resolve(id_, dark);
  install(theme_);
  changed_.emit();
}

void ThemeRoot::install(const Theme& theme) {
  auto& provider = providers_[{theme.id, theme.dark}];
  if (!provider) {
    provider = Gtk::CssProvider::create();
    provider->load_from_data(ThemeStyleSheet::css(theme));
  }
  auto display = Gdk::Display::get_default();
  if (installed_ == provider) return;
  if (installed_) Gtk::StyleContext::remove_provider_for_display(display, installed_);
  Gtk::StyleContext::add_provider_for_display(display, provider, GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
  installed_ = provider;
}

}  // namespace quor
