// Resolving the theme, its style sheet, and installing it on the display.
#include <gtest/gtest.h>
#include <gtkmm/label.h>

#include <vector>

#include "DesignTestSupport.hpp"
#include "QuorCore/settings/ThemeCatalog.hpp"
#include "QuorUI/design/ThemeStyleSheet.hpp"

namespace quor {
namespace {

using test::DesignTest;
using test::ThemedWindow;

bool defines(const std::string& css, const std::string& name, const std::string& value) {
  return css.find("@define-color " + name + " " + value + ";") != std::string::npos;
}

// Runs `check` on every theme in light and in dark, with the words that name it in a failure.
template <typename Check>
void forEveryLook(Check check) {
  for (const ThemeID id : {ThemeID::ember, ThemeID::ocean, ThemeID::forest, ThemeID::violet, ThemeID::graphite})
    for (const bool dark : {false, true})
      check(Theme::resolve(id, dark), std::string(rawValue(id)) + (dark ? " dark" : " light"));
}

// The fills a background the accent tints shows: the surface and the soft fill, each bare and
// under the accent's glow.
std::vector<HexColor> tintedFills(const Theme& theme) {
  const double glow = theme.dark ? ThemeStyleSheet::accentGlowDark : ThemeStyleSheet::accentGlowLight;
  std::vector<HexColor> fills;
  for (const HexColor& under : {theme.palette.surface, theme.palette.accentSoft}) {
    fills.push_back(under);
    fills.push_back(ThemeStyleSheet::blended(under, theme.palette.accent, glow));
  }
  return fills;
}

TEST(Theme, ResolvesTheCatalogPaletteAndDefaultsToLightEmber) {
  const Theme ocean = Theme::resolve(ThemeID::ocean, true);
  EXPECT_EQ(ocean.id, ThemeID::ocean);
  EXPECT_TRUE(ocean.dark);
  EXPECT_EQ(ocean.palette, ThemeCatalog::palette(ThemeID::ocean, true));
  const Theme standard = Theme::standard();
  EXPECT_EQ(standard.id, ThemeID::ember);
  EXPECT_FALSE(standard.dark);
  EXPECT_EQ(standard.palette, ThemeCatalog::palette(ThemeID::ember, false));
}

TEST(Theme, TextOnTheAccentIsNearBlackOnLightAccentsAndWhiteOnDarkOnes) {
  EXPECT_EQ(Theme::resolve(ThemeID::graphite, true).palette.onAccent().hexString(), "#0b0d12");
  EXPECT_EQ(Theme::resolve(ThemeID::graphite, false).palette.onAccent().hexString(), "#ffffff");
  const Gdk::RGBA onAccent = Theme::resolve(ThemeID::graphite, true).onAccent();
  EXPECT_NEAR(onAccent.get_red(), 11 / 255.0, 1e-6);
  EXPECT_DOUBLE_EQ(onAccent.get_alpha(), 1);
}

TEST(ThemeStyleSheet, DarkCardsHaveAHairlineAndLightCardsASoftShadow) {
  const std::string dark = ThemeStyleSheet::colourDefinitions(Theme::resolve(ThemeID::forest, true));
  const std::string light = ThemeStyleSheet::colourDefinitions(Theme::resolve(ThemeID::forest, false));
  EXPECT_TRUE(defines(dark, "quor_card_border", "rgba(44,49,64,1)"));
  EXPECT_TRUE(defines(dark, "quor_card_shadow", "rgba(0,0,0,0)"));
  EXPECT_TRUE(defines(light, "quor_card_border", "rgba(226,223,219,0)"));
  EXPECT_TRUE(defines(light, "quor_card_shadow", "rgba(0,0,0,0.06)"));
  EXPECT_TRUE(defines(dark, "quor_hero_start", "rgba(60,207,142,0.3)"));
  EXPECT_TRUE(defines(light, "quor_hero_start", "rgba(31,122,77,0.16)"));
}

// A selected row reads stronger than the rows around it, whose text is the main colour on the
// canvas: in its accent's colour, as text reads it, where the accent has one; in Graphite, whose
// accent is a grey dimmer than the main text, in the main text on a fill that stands out more
// than the soft one.
TEST(ThemeStyleSheet, ASelectedRowReadsStrongerThanTheOthersInEveryTheme) {
  forEveryLook([](const Theme& theme, const std::string& look) {
    const Palette& palette = theme.palette;
    const auto selected = ThemeStyleSheet::selection(palette, theme.dark);
    if (theme.id != ThemeID::graphite) {
      EXPECT_EQ(selected.text, ThemeStyleSheet::accentText(palette, theme.dark)) << look;
      EXPECT_EQ(selected.fill, palette.accentSoft) << look;
      EXPECT_GE(HexColor::contrast(selected.text, selected.fill), ThemeStyleSheet::smallTextContrast) << look;
      return;
    }
    EXPECT_EQ(selected.text, palette.fg) << look;
    EXPECT_GE(HexColor::contrast(selected.fill, palette.canvas), 1.25) << look;
    EXPECT_GT(HexColor::contrast(selected.fill, palette.canvas), HexColor::contrast(palette.accentSoft, palette.canvas))
        << look;
    EXPECT_GE(HexColor::contrast(selected.text, selected.fill), 4.5) << look;
  });
}

// Running, warning and error texts are small: their colours read at 4.5:1 on every fill text
// sits on, keeping their hue, darker in the light scheme and lighter (or as they are) in the
// dark, and the platform's own success, warning and error colours are the same.
TEST(ThemeStyleSheet, SuccessWarningAndErrorTextsReadOnEveryFillInEveryTheme) {
  forEveryLook([](const Theme& theme, const std::string& look) {
    const Palette& palette = theme.palette;
    const std::string css = ThemeStyleSheet::colourDefinitions(theme);
    const std::pair<const char*, HexColor> meanings[]{{"success", ThemeStyleSheet::successGreen},
                                                      {"warning", ThemeStyleSheet::warningOrange},
                                                      {"error", ThemeStyleSheet::errorRed}};
    for (const auto& [meaning, hue] : meanings) {
      const HexColor shade = ThemeStyleSheet::readableShade(palette, theme.dark, hue);
      for (const HexColor& fill : {palette.canvas, palette.surface, palette.accentSoft})
        EXPECT_GE(HexColor::contrast(shade, fill), ThemeStyleSheet::smallTextContrast) << meaning << " in " << look;
      if (theme.dark)
        EXPECT_GE(shade.luminance(), hue.luminance()) << meaning << " in " << look;
      else
        EXPECT_LE(shade.luminance(), hue.luminance()) << meaning << " in " << look;
      for (const std::string& name : {std::string("quor_") + meaning, std::string(meaning) + "_color"})
        EXPECT_TRUE(defines(css, name, ThemeStyleSheet::cssColour(shade))) << name << " in " << look;
    }
  });
  const Palette emberLight = Theme::resolve(ThemeID::ember, false).palette;
  EXPECT_EQ(ThemeStyleSheet::readableShade(emberLight, false, ThemeStyleSheet::warningOrange).hexString(), "#b84e00");
  EXPECT_EQ(ThemeStyleSheet::readableShade(emberLight, false, ThemeStyleSheet::successGreen).hexString(), "#1e7e52");
  const Palette emberDark = Theme::resolve(ThemeID::ember, true).palette;
  EXPECT_EQ(ThemeStyleSheet::readableShade(emberDark, true, ThemeStyleSheet::warningOrange).hexString(), "#e66100");
  EXPECT_EQ(ThemeStyleSheet::readableShade(emberDark, true, ThemeStyleSheet::errorRed).hexString(), "#e64950");
}

// The faintest text on a background the accent tints (its soft fill and its glow) is drawn
// toward the main text colour until it reads at 4.5:1 there, and no further than it needs.
TEST(ThemeStyleSheet, FaintTextOnATintReadsInEveryTheme) {
  forEveryLook([](const Theme& theme, const std::string& look) {
    const Palette& palette = theme.palette;
    const HexColor text = ThemeStyleSheet::faintTextOnTint(palette, theme.dark);
    for (const HexColor& fill : tintedFills(theme))
      EXPECT_GE(HexColor::contrast(text, fill), ThemeStyleSheet::smallTextContrast) << look;
    EXPECT_GE(HexColor::contrast(text, palette.accentSoft), HexColor::contrast(palette.fg3, palette.accentSoft)) << look;
    EXPECT_LT(HexColor::contrast(text, palette.surface), HexColor::contrast(palette.fg2, palette.surface)) << look;
    EXPECT_TRUE(defines(ThemeStyleSheet::colourDefinitions(theme), "quor_fg3_on_tint", ThemeStyleSheet::cssColour(text)))
        << look;
  });
}

// The widgets' warm title colour reads as small text on every fill of a tinted background, moved
// from the brand's orange only as far as it needs: on the fill it reads least on, it stands just
// over 4.5:1, or it is the orange itself.
TEST(ThemeStyleSheet, TheWarmTitleReadsOnATintAndMovesNoFurtherThanItNeeds) {
  forEveryLook([](const Theme& theme, const std::string& look) {
    const HexColor title = ThemeStyleSheet::brandOnTint(theme.palette, theme.dark);
    double least = 21;
    for (const HexColor& fill : tintedFills(theme)) least = std::min(least, HexColor::contrast(title, fill));
    EXPECT_GE(least, ThemeStyleSheet::smallTextContrast) << look;
    EXPECT_TRUE(title == ThemeStyleSheet::brandWarm || least < 4.8) << look << ": moved further than it needs, " << least;
    EXPECT_TRUE(defines(ThemeStyleSheet::colourDefinitions(theme), "quor_brand_on_tint", ThemeStyleSheet::cssColour(title)))
        << look;
  });
}

// The accent as text (a quiet pill's title, a selected tab, a selected row) reads at 4.5:1 on
// every fill it sits on, the soft accent and a quiet pill's hover fill included, and is the
// accent itself wherever that reads already.
TEST(ThemeStyleSheet, AccentTextReadsOnTheSoftAccentInEveryTheme) {
  forEveryLook([](const Theme& theme, const std::string& look) {
    const Palette& palette = theme.palette;
    const HexColor text = ThemeStyleSheet::accentText(palette, theme.dark);
    const std::vector<HexColor> fills{palette.canvas, palette.surface, palette.accentSoft,
                                      ThemeStyleSheet::blended(palette.accentSoft, palette.accent, 0.12)};
    bool accentReads = true;
    for (const HexColor& fill : fills) {
      EXPECT_GE(HexColor::contrast(text, fill), ThemeStyleSheet::smallTextContrast) << look;
      accentReads = accentReads && HexColor::contrast(palette.accent, fill) >= ThemeStyleSheet::smallTextContrast;
    }
    if (accentReads) {
      EXPECT_EQ(text, palette.accent) << look;
    }
    EXPECT_TRUE(defines(ThemeStyleSheet::colourDefinitions(theme), "quor_accent_text", ThemeStyleSheet::cssColour(text)))
        << look;
  });
  // Ember's own orange on its soft fill stands at 4.32:1.
  const Palette ember = Theme::resolve(ThemeID::ember, false).palette;
  EXPECT_LT(HexColor::contrast(ember.accent, ember.accentSoft), ThemeStyleSheet::smallTextContrast);
}

// Under the desktop's high-contrast preference secondary and faint text read at 7:1 on the
// canvas and the surface, the accent as text too, every hairline stands at 3:1 against both,
// light cards have their edge, and the rest of the theme stays itself.
TEST(ThemeStyleSheet, HighContrastDrawsTheQuietColoursOutInEveryTheme) {
  forEveryLook([](const Theme& usual, const std::string& look) {
    const Theme theme = Theme::resolve(usual.id, usual.dark, true);
    const Palette& palette = theme.palette;
    EXPECT_TRUE(theme.highContrast) << look;
    for (const HexColor& fill : {palette.canvas, palette.surface}) {
      EXPECT_GE(HexColor::contrast(palette.fg2, fill), ThemeStyleSheet::highContrastText) << look;
      EXPECT_GE(HexColor::contrast(palette.fg3, fill), ThemeStyleSheet::highContrastText) << look;
      EXPECT_GE(HexColor::contrast(palette.line, fill), ThemeStyleSheet::highContrastEdge) << look;
      EXPECT_GE(HexColor::contrast(ThemeStyleSheet::accentText(palette, theme.dark, true), fill),
                ThemeStyleSheet::highContrastText)
          << look;
    }
    EXPECT_EQ(palette.canvas, usual.palette.canvas) << look;
    EXPECT_EQ(palette.fg, usual.palette.fg) << look;
    EXPECT_EQ(palette.accent, usual.palette.accent) << look;
    EXPECT_TRUE(defines(ThemeStyleSheet::colourDefinitions(theme), "quor_card_border", ThemeStyleSheet::cssColour(palette.line)))
        << look;
  });
}

// GTK's own high-contrast theme, chosen for the program (`GTK_THEME`), counts as the desktop
// asking for high contrast, in either of its variants.
TEST(ThemeRoot, GtksHighContrastThemesAskForHighContrast) {
  const std::vector<std::pair<std::string, bool>> cases{
      {"HighContrast", true}, {"HighContrastInverse", true}, {"HighContrast:dark", true},
      {"Adwaita", false},     {"Adwaita:dark", false},       {"", false},
      {"HighContrastish", false}};
  for (const auto& [name, asks] : cases) EXPECT_EQ(ThemeRoot::isHighContrastTheme(name), asks) << name;
}

TEST(ThemeStyleSheet, StandardControlsTakeTheAccentAsTheirTint) {
  const Theme theme = Theme::resolve(ThemeID::violet, false);
  const std::string css = ThemeStyleSheet::css(theme);
  EXPECT_TRUE(defines(css, "accent_bg_color", "rgba(124,58,237,1)"));
  EXPECT_TRUE(defines(css, "accent_fg_color", "rgba(255,255,255,1)"));
  EXPECT_TRUE(defines(css, "window_bg_color", "rgba(247,248,250,1)"));
  EXPECT_NE(css.find(".quor-card"), std::string::npos);
}

TEST(ThemeRoot, AppearanceForcesOrReleasesTheColourScheme) {
  EXPECT_EQ(ThemeRoot::colourScheme(AppearanceMode::system), ADW_COLOR_SCHEME_DEFAULT);
  EXPECT_EQ(ThemeRoot::colourScheme(AppearanceMode::light), ADW_COLOR_SCHEME_FORCE_LIGHT);
  EXPECT_EQ(ThemeRoot::colourScheme(AppearanceMode::dark), ADW_COLOR_SCHEME_FORCE_DARK);
}

TEST_F(DesignTest, TheThemeFollowsTheSchemeInEffectAndTellsItsWindows) {
  Gtk::Label label("Brantic");
  ThemedWindow shown(label);
  int changes = 0;
  shown.themeRoot().signalChanged().connect([&] { ++changes; });

  shown.themeRoot().apply(ThemeID::ocean, AppearanceMode::dark);
  EXPECT_TRUE(adw_style_manager_get_dark(adw_style_manager_get_default()));
  EXPECT_TRUE(WindowContext::themeOf(label).dark);
  EXPECT_EQ(WindowContext::themeOf(label).palette, ThemeCatalog::palette(ThemeID::ocean, true));

  shown.themeRoot().apply(ThemeID::ocean, AppearanceMode::light);
  EXPECT_FALSE(WindowContext::themeOf(label).dark);
  EXPECT_EQ(changes, 2);

  // Applying the same again changes nothing.
  shown.themeRoot().apply(ThemeID::ocean, AppearanceMode::light);
  EXPECT_EQ(changes, 2);
  // The generated style sheet is on the display: the window's canvas is the theme's.
  test::waitFrames(shown.window());
  EXPECT_EQ(test::pixel(shown.window(), 2, 2), "#f7f8fa");
  shown.themeRoot().apply(ThemeID::ocean, AppearanceMode::dark);
  test::waitFrames(shown.window());
  EXPECT_EQ(test::pixel(shown.window(), 2, 2), "#07080c");
}

TEST_F(DesignTest, OnSystemTheThemeFollowsTheSchemeWheneverItChanges) {
  Gtk::Label label("Brantic");
  ThemedWindow shown(label);
  shown.themeRoot().apply(ThemeID::forest, AppearanceMode::system);
  const bool startedDark = shown.themeRoot().theme().dark;
  int changes = 0;
  shown.themeRoot().signalChanged().connect([&] { ++changes; });
  // The scheme in effect changes without the application applying anything (as when the
  // desktop switches): the palette follows.
  auto* manager = adw_style_manager_get_default();
  adw_style_manager_set_color_scheme(manager, startedDark ? ADW_COLOR_SCHEME_FORCE_LIGHT : ADW_COLOR_SCHEME_FORCE_DARK);
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(WindowContext::themeOf(label).dark, !startedDark);
  EXPECT_EQ(WindowContext::themeOf(label).palette, ThemeCatalog::palette(ThemeID::forest, !startedDark));
  adw_style_manager_set_color_scheme(manager, ADW_COLOR_SCHEME_DEFAULT);
  EXPECT_EQ(WindowContext::themeOf(label).dark, startedDark);
}

TEST_F(DesignTest, AWidgetOutsideAnyThemedWindowSeesLightEmber) {
  Gtk::Label loose("alone");
  const Theme theme = WindowContext::themeOf(loose);
  EXPECT_EQ(theme.id, ThemeID::ember);
  EXPECT_FALSE(theme.dark);
  EXPECT_EQ(theme.palette, ThemeCatalog::palette(ThemeID::ember, false));
}

}  // namespace
}  // namespace quor
