/*
 * Covers how colour text is parsed, how contrast picks a text colour, and what the theme palettes
 * built from such colours must hold. Parsing never fails here: text that breaks the rules gives
 * black. The palette tests compare hex strings and luminance, so they lean on the parsing and
 * contrast tests before them.
 */
#include <gtest/gtest.h>

#include "QuorCore/settings/ThemeCatalog.hpp"
#include "Support/TestEnvironment.hpp"

namespace quor {
namespace {

// Hash signs are stripped from both ends, and what is left must be hex digits only. The number
// must fit in 32 bits, and its low 24 bits are the colour: #12345678 gives #345678, while the nine
// digits of #123456789 are too many and give black.
TEST(HexColorParsing, FollowsTheExactTextRules) {
  const std::vector<std::pair<const char*, const char*>> cases{
      {"#f0561f", "#f0561f"},   {"F0561F", "#f0561f"},   {"#ABCDEF", "#abcdef"},
      {"#abc", "#000abc"},      // three digits are one number, not a shorthand
      {"#12345678", "#345678"}, // the top byte is ignored
      {"#123456789", "#000000"}, {"-ff8800", "#000000"},
      // A sign is no hex digit.
      {"+ff8800", "#000000"},   {"+12", "#000000"},      {"#+12", "#000000"},
      {"-0", "#000000"},        {"###ff8800##", "#ff8800"}, {"#ff#8800", "#000000"},
      {" #ff8800", "#000000"},  {"#ff8800 ", "#000000"}, {"", "#000000"},
      {"#", "#000000"},         {"+", "#000000"},        {"0x10", "#000000"},
      {"#ffffffff", "#ffffff"}, {"#100000000", "#000000"},
  };
  for (const auto& [text, hex] : cases) EXPECT_EQ(HexColor(text).hexString(), hex) << text;
  // #abc is the number 0x000abc, so green is 0x0a, or 10, and blue is 0xbc, or 188.
  EXPECT_EQ(HexColor("#abc").green(), 10.0 / 255.0);
  EXPECT_EQ(HexColor("#abc").blue(), 188.0 / 255.0);
  EXPECT_EQ(HexColor("#AbCdEf"), HexColor("abcdef"));
}

// The ratio is (lighter + 0.05) / (darker + 0.05), whichever colour comes first: white on black
// gives 1.05 / 0.05 = 21, and a colour on itself gives 1.
TEST(HexColorContrast, FollowsWCAG2) {
  const HexColor white("#ffffff");
  const HexColor ink("#0b0d12");
  EXPECT_DOUBLE_EQ(white.luminance(), 1.0);
  EXPECT_DOUBLE_EQ(HexColor("#000000").luminance(), 0.0);
  EXPECT_NEAR(HexColor::contrast(white, ink), 19.43, 0.005);
  EXPECT_DOUBLE_EQ(HexColor::contrast(white, ink), HexColor::contrast(ink, white));
  EXPECT_DOUBLE_EQ(HexColor::contrast(ink, ink), 1.0);
  EXPECT_DOUBLE_EQ(HexColor::contrast(white, HexColor("#000000")), 21.0);
}

TEST(HexColorContrast, BestTextSwitchesWhereTheTwoContrastsMeet) {
  // The contrasts meet at a luminance of about 0.1882: darker fills take white, lighter ink.
  const std::vector<std::pair<const char*, const char*>> cases{
      {"#000000", "#ffffff"}, {"#ffffff", "#0b0d12"}, {"#787878", "#ffffff"},
      {"#797979", "#0b0d12"}, {"#f0561f", "#0b0d12"}, {"#cf3f0e", "#ffffff"},
  };
  for (const auto& [fill, text] : cases) {
    const HexColor color(fill);
    EXPECT_EQ(HexColor::bestText(color).hexString(), text) << fill << " luminance " << color.luminance();
    // Ties each expected text colour to the side of the meeting point its fill lies on; #787878
    // and #797979 are the neighbouring greys around it.
    EXPECT_EQ(color.luminance() < 0.1882, std::string(text) == "#ffffff") << fill;
  }
}

// Hovering moves the accent away from the canvas side: lighter in the dark scheme, darker in the
// light one. The canvas, text and line colours checked here are the same for each theme.
TEST(ThemeCatalog, PalettesCarryTheirThemeAndScheme) {
  for (const ThemeID theme : allCases<ThemeID>()) {
    const Palette dark = ThemeCatalog::palette(theme, true);
    const Palette light = ThemeCatalog::palette(theme, false);
    const std::string name(rawValue(theme));
    EXPECT_EQ(dark.onAccent().hexString(), "#0b0d12") << name;
    EXPECT_EQ(light.onAccent().hexString(), "#ffffff") << name;
    EXPECT_GT(dark.accentHover.luminance(), dark.accent.luminance()) << name;
    EXPECT_LT(light.accentHover.luminance(), light.accent.luminance()) << name;
    EXPECT_EQ(dark.canvas.hexString(), "#07080c");
    EXPECT_EQ(light.fg.hexString(), "#0b0d12");
    EXPECT_EQ(light.line.hexString(), "#e2dfdb");
    EXPECT_EQ(ThemeCatalog::palette(theme, true), dark);
    for (const ThemeID other : allCases<ThemeID>())
      if (other != theme) {
        // Two themes with one accent could not be told apart.
        EXPECT_NE(ThemeCatalog::palette(other, true).accent, dark.accent);
      }
  }
  EXPECT_EQ(ThemeCatalog::palette(ThemeID::ember, true).accent.hexString(), "#f0561f");
  EXPECT_EQ(ThemeCatalog::palette(ThemeID::graphite, false).accentSoft.hexString(), "#eceef2");
}

TEST(ThemeCatalog, EveryThemeHasItsDisplayName) {
  const std::map<ThemeID, std::string> expected{{ThemeID::ember, "Tolvane Ember"}, {ThemeID::ocean, "Ocean"},
                                                {ThemeID::forest, "Forest"},       {ThemeID::violet, "Violet"},
                                                {ThemeID::graphite, "Graphite"}};
  EXPECT_EQ(ThemeCatalog::displayNames(), expected);
}

// Runs the probe through a shell, where the quotes keep a leading # from starting a comment.
TEST(HexColorProbe, PrintsTheParsedColour) {
  const std::string probe = std::string(QUOR_PROBE_PATH) + " color ";
  EXPECT_EQ(test::shellOutput(probe + "'##ABC'"), "#000abc\n");
  EXPECT_EQ(test::shellOutput(probe + "'-12'"), "#000000\n");
}

}  // namespace
}  // namespace quor
