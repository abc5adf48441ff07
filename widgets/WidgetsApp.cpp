/*
 * Runs one widget as an application of its own: the first activation builds the theme and the
 * window, and a later one only presents that window again.
 */
#include "widgets/WidgetsApp.hpp"

#include <glibmm/miscutils.h>

#include "QuorUI/design/RendererChoice.hpp"

namespace quor {

// The ID depends on the kind alone, so two widgets of one kind share it; NON_UNIQUE lets each run
// by itself instead of activating the first.
WidgetsApp::WidgetsApp(const WidgetOptions& options)
    : Gtk::Application(applicationID(options.kind), Gio::Application::Flags::NON_UNIQUE), options_(options) {
  // Named as its desktop entry is, so a screen reader or a window list tells the widgets apart.
  Glib::set_application_name(Glib::ustring(std::string(QuorWidgetsBundle::configuration(options.kind).displayName)));
}

Glib::RefPtr<WidgetsApp> WidgetsApp::create(const WidgetOptions& options) {
  return Glib::make_refptr_for_instance<WidgetsApp>(new WidgetsApp(options));
}

std::string WidgetsApp::applicationID(WidgetKind kind) { return "dev.brantic.Widgets." + std::string(rawValue(kind)); }

void WidgetsApp::on_activate() {
  if (window_) return window_->present();
  RendererChoice::preferCairoWhereGLIsSoftware();
  // The theme root comes before the window, whose constructor attaches to it.
  themeRoot_ = std::make_unique<ThemeRoot>();
  themeRoot_->apply(ThemeID::ember, AppearanceMode::system);
  window_ = std::make_unique<WidgetWindow>(options_, *themeRoot_);
  add_window(*window_);
  window_->present();
}

}  // namespace quor
