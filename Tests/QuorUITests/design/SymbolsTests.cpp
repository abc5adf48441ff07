// Every symbol the interface names resolves to an icon of the installed icon theme or a bundled one.
#include <gtest/gtest.h>
#include <gtkmm/icontheme.h>

#include <set>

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

// Symbols that mean different things never share a picture: a pinned project shows a filled
// pin, the assistant is not a favourites star, a frontend's window does not read as "add", a
// seal of approval is not the security shield.
TEST(SymbolMeanings, DistinctThingsLookDistinct) {
  const std::vector<std::vector<std::string_view>> distinct{
      {"pin", "pin.fill", "pin.slash"},
      {"sparkles", "gearshape", "bolt.horizontal.circle.fill"},
      {"macwindow", "plus", "folder.badge.plus"},
      {"checkmark.seal", "checkmark.seal.fill", "checkmark.shield"},
  };
  for (const auto& group : distinct) {
    std::set<std::string> icons;
    for (const auto symbol : group) icons.insert(Symbols::iconName(symbol));
    EXPECT_EQ(icons.size(), group.size()) << group.front();
  }
  for (const auto symbol : {"sparkles", "macwindow"}) {
    const auto icon = Symbols::iconName(symbol);
    EXPECT_NE(icon, "starred-symbolic") << symbol;
    EXPECT_NE(icon, "window-new-symbolic") << symbol;
  }
  // Clone, Pull and Push show an arrow, not a chevron that reads as "expand".
  for (const auto symbol : {"arrow.down.circle", "arrow.up.circle"})
    for (const auto chevron : {"go-down-symbolic", "go-up-symbolic", "pan-down-symbolic", "pan-up-symbolic"})
      EXPECT_NE(Symbols::iconName(symbol), chevron) << symbol;
}

}  // namespace
}  // namespace quor
