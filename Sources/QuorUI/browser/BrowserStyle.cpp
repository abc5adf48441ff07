#include "QuorUI/browser/BrowserStyle.hpp"

#include <gtkmm.h>

namespace quor::BrowserStyle {
namespace {

constexpr const char* rules = R"css(
.quor-log-view { background-color: rgba(0,0,0,0.25); border-radius: 14px; }
.quor-log-text, .quor-log-text text { background-color: transparent; font-size: 11px; }
.quor-log-text text { color: @quor_fg; }
.quor-placeholder-icon { color: @quor_fg3; }
.quor-placeholder-title { font-size: 17px; font-weight: 700; color: @quor_fg; }
.quor-placeholder-description { color: @quor_fg2; }

.quor-status-dot { border-radius: 999px; min-width: 8px; min-height: 8px; }
.quor-status-dot.yellow { background-color: #e5a50a; }
.quor-status-dot.red { background-color: #e01b24; }
.quor-status-dot.gray { background-color: #9a9996; }
.quor-status-title { font-size: 13px; font-weight: 500; color: @quor_fg; }
.quor-status-text { font-size: 13px; color: @quor_fg2; }
.quor-status-open { font-size: 13px; font-weight: 600; color: @quor_accent; padding: 0 4px; min-height: 0; }

.quor-segmented > button { padding: 4px 12px; }
)css";

}  // namespace

void install() {
  static bool installed = false;
  const auto display = Gdk::Display::get_default();
  if (installed || !display) return;
  auto provider = Gtk::CssProvider::create();
  provider->load_from_data(rules);
  // Above the theme's provider, whose colours these rules read.
  Gtk::StyleContext::add_provider_for_display(display, provider, GTK_STYLE_PROVIDER_PRIORITY_APPLICATION + 1);
  installed = true;
}

}  // namespace quor::BrowserStyle
