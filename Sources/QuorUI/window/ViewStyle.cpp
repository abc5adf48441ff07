#include "QuorUI/window/ViewStyle.hpp"

#include <gdkmm/display.h>
#include <gtkmm/stylecontext.h>

#include <set>

#include "QuorUI/design/DesktopTextSize.hpp"

namespace quor::ViewStyle {

void install(const char* rules) {
  static std::set<const char*> installed;
  if (!installed.insert(rules).second) return;
  auto provider = DesktopTextSize::provider(rules);
  // One above the theme's own sheet, so these rules win over its generic ones.
  Gtk::StyleContext::add_provider_for_display(Gdk::Display::get_default(), provider,
                                              GTK_STYLE_PROVIDER_PRIORITY_APPLICATION + 1);
}

}  // namespace quor::ViewStyle
