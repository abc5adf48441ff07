/*
 * Joins six neutral colours, chosen by the dark flag alone, with three accents looked up by theme
 * and then by the same flag, and keeps the names the themes are shown under.
 */
#include "QuorCore/settings/ThemeCatalog.hpp"

namespace quor::ThemeCatalog {
namespace {

struct Accents {
  const char* accent;
  const char* accentHover;
  const char* accentSoft;
};

struct ThemeAccents {
  Accents dark;
  Accents light;
};

ThemeAccents accentsOf(ThemeID theme) {
  switch (theme) {
    case ThemeID::ember: return {{"#f0561f", "#ff7440", "#2a140c"}, {"#cf3f0e", "#a8320b", "#fff0e8"}};
    case ThemeID::ocean: return {{"#4c9aff", "#7ab4ff", "#0e1b2e"}, {"#1d6fd6", "#1556ab", "#e8f1fd"}};
    case ThemeID::forest: return {{"#3ccf8e", "#6fe0ab", "#0c2218"}, {"#1f7a4d", "#16603c", "#e6f4ec"}};
    case ThemeID::violet: return {{"#a78bfa", "#c4b0fd", "#1c1432"}, {"#7c3aed", "#6128c4", "#f1eafe"}};
    case ThemeID::graphite: return {{"#c3c9d6", "#e1e5ee", "#1c1f27"}, {"#3b4252", "#2a303c", "#eceef2"}};
  }
  // Reached only by a value outside the five cases, such as one cast from an integer; the inner
  // call returns from the ember case, so it goes no deeper.
  return accentsOf(ThemeID::ember);
}

}  // namespace

Palette palette(ThemeID theme, bool dark) {
  const ThemeAccents accents = accentsOf(theme);
  const Accents& chosen = dark ? accents.dark : accents.light;
  const auto pick = [dark](const char* darkHex, const char* lightHex) { return HexColor(dark ? darkHex : lightHex); };
  // The values are positional and must follow the order of Palette's fields. With ocean and `dark`
  // false the first is #f7f8fa and the accent #1d6fd6.
  return Palette{
      pick("#07080c", "#f7f8fa"), pick("#0f1117", "#ffffff"), pick("#f3f4f7", "#0b0d12"),
      pick("#aeb4c2", "#454c5a"), pick("#767d8f", "#697285"), pick("#2c3140", "#e2dfdb"),
      HexColor(chosen.accent),    HexColor(chosen.accentHover), HexColor(chosen.accentSoft),
  };
}

const std::map<ThemeID, std::string>& displayNames() {
  // Built on the first call and shared by every later one, so callers may keep the reference.
  static const std::map<ThemeID, std::string> names{
      {ThemeID::ember, "Tolvane Ember"}, {ThemeID::ocean, "Ocean"},       {ThemeID::forest, "Forest"},
      {ThemeID::violet, "Violet"},       {ThemeID::graphite, "Graphite"},
  };
  return names;
}

}  // namespace quor::ThemeCatalog
