// Every symbol the interface names resolves to an icon of the installed icon theme or a bundled one.
#include <gtest/gtest.h>
#include <gtkmm/icontheme.h>

#include "DesignTestSupport.hpp"
#include "QuorUI/design/Symbols.hpp"

namespace quor {
namespace {

using test::DesignTest;

TEST_F(DesignTest, EverySymbolMapsToAnInstalledSymbolicIcon) {
  Symbols::installBundledIcons();
  auto icons = Gtk::IconTheme::get_for_display(Gdk::Display::get_default());
  for (const auto& [symbol, icon] : Symbols::table()) {
    EXPECT_TRUE(icons->has_icon(icon)) << symbol << " -> " << icon;
    EXPECT_TRUE(icon.ends_with("-symbolic")) << icon;
  }
  EXPECT_EQ(Symbols::iconName("server.rack"), "network-server-symbolic");
  EXPECT_EQ(Symbols::iconName("no.such.symbol"), "image-missing-symbolic");
}

}  // namespace
}  // namespace quor
