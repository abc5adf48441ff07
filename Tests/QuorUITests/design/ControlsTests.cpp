// Cards, pills, badges, icon buttons and section headers in a themed window.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <tuple>
#include <gtkmm/button.h>
#include <gtkmm/box.h>
#include <gtkmm/label.h>

#include "DesignTestSupport.hpp"
#include "QuorUI/design/Badge.hpp"
#include "QuorUI/design/Theme.hpp"
#include "QuorUI/design/CardSurface.hpp"
#include "QuorUI/design/layout/FittingRow.hpp"
#include "QuorUI/design/Glass.hpp"
#include "QuorUI/design/IconButton.hpp"
#include "QuorUI/design/Pill.hpp"
#include "QuorUI/design/layout/ScaleToFit.hpp"
#include "QuorUI/design/layout/WrapRow.hpp"
#include "QuorCore/settings/ThemeCatalog.hpp"
#include "QuorUI/design/SectionHeader.hpp"
#include "QuorUI/design/accessibility/Spoken.hpp"

#include <cmath>
#include <cstdio>

namespace quor {
namespace {

using test::DesignTest;
using test::ThemedWindow;

void emitClicked(Gtk::Button& button) { g_signal_emit_by_name(button.gobj(), "clicked"); }

int childCount(Gtk::Widget& widget) {
  int count = 0;
  for (auto* child = widget.get_first_child(); child; child = child->get_next_sibling()) ++count;
  return count;
}

TEST(PillLabel, TitlesShowInCapitals) {
  EXPECT_EQ(PillLabel::displayTitle("Open terminal"), "OPEN TERMINAL");
  EXPECT_EQ(PillLabel::displayTitle("RUN"), "RUN");
  EXPECT_EQ(PillLabel::displayTitle("Stra\u00dfe \u00e9t\u00e9"), "STRASSE \u00c9T\u00c9");
}

TEST_F(DesignTest, APillRunsItsActionAndHasNoGapWithoutASymbol) {
  int runs = 0;
  Pill plain("Open terminal", PillStyle::quiet, std::nullopt, [&] { ++runs; });
  Pill withSymbol("Run", PillStyle::prominent, "play.fill");
  EXPECT_EQ(plain.label().shownTitle(), "OPEN TERMINAL");
  EXPECT_EQ(childCount(plain.label()), 1);
  EXPECT_EQ(childCount(withSymbol.label()), 2);
  EXPECT_TRUE(plain.label().has_css_class("quiet"));
  emitClicked(plain.button());
  EXPECT_EQ(runs, 1);
  emitClicked(withSymbol.button());  // no action: nothing happens
}

// The fill of a pill's capsule, a few pixels in from its left end, clear of the text.
std::string capsuleFill(Pill& pill) { return test::edgePixel(pill.label(), 6); }

TEST_F(DesignTest, PillsTakeTheirColoursFromTheThemeExceptTheDestructiveOne) {
  Gtk::Box row(Gtk::Orientation::HORIZONTAL, 8);
  Pill prominent("Run"), quiet("Open", PillStyle::quiet), destructive("Stop", PillStyle::destructive);
  row.append(prominent);
  row.append(quiet);
  row.append(destructive);
  ThemedWindow shown(row);
  shown.themeRoot().apply(ThemeID::ocean, AppearanceMode::light);
  test::waitFrames(shown.window());
  EXPECT_EQ(capsuleFill(prominent), "#1d6fd6");
  EXPECT_EQ(capsuleFill(quiet), "#e8f1fd");
  EXPECT_EQ(capsuleFill(destructive), "#c7332e");
  shown.themeRoot().apply(ThemeID::ocean, AppearanceMode::dark);
  test::waitFrames(shown.window());
  EXPECT_EQ(capsuleFill(prominent), "#4c9aff");
  EXPECT_EQ(capsuleFill(quiet), "#0e1b2e");
  EXPECT_EQ(capsuleFill(destructive), "#c7332e");
  row.remove(prominent);
  row.remove(quiet);
  row.remove(destructive);
}

// How far the text of a capsule stands out from its fill, as rendered: the fill a few pixels in
// from its left end, against the pixel between its rounded ends that differs from it most.
double renderedTextContrast(const test::Rendering& shot, Gtk::Widget& control) {
  const int height = control.get_height();
  const HexColor fill(shot.at(control, 6, height / 2));
  double most = 1;
  for (int y = 0; y < height; ++y)
    for (int x = height / 2; x < control.get_width() - height / 2; ++x)
      if (const auto colour = shot.at(control, x, y); !colour.empty())
        most = std::max(most, HexColor::contrast(fill, HexColor(colour)));
  return most;
}

// The colour most of a control is drawn in: its fill.
HexColor fillOf(const test::Rendering& shot, Gtk::Widget& control) {
  std::map<std::string, int> counts;
  for (int y = 0; y < control.get_height(); ++y)
    for (int x = 0; x < control.get_width(); ++x) ++counts[shot.at(control, x, y)];
  return HexColor(std::max_element(counts.begin(), counts.end(), [](const auto& a, const auto& b) {
                    return a.second < b.second;
                  })->first);
}

// A control that is off for now still reads at 3:1 or more in every theme, light and dark, and
// reads weaker than any enabled one, the quiet pill beside it included (a waiting Start beside
// Terminal): its text stands out less from its fill, and its fill less from the canvas. The
// controls: a pill that waits for its input, a disabled pill of each style and a disabled
// prominent button (Commit with nothing to commit).
TEST_F(DesignTest, ControlsThatAreOffStillReadAndReadWeakerThanAnEnabledOneInEveryTheme) {
  Gtk::Box column(Gtk::Orientation::VERTICAL, 8);
  Pill waiting("Add"), prominent("Launch emulator", PillStyle::prominent, "play.fill"),
      quiet("Choose photo", PillStyle::quiet), destructive("Stop", PillStyle::destructive),
      enabledQuiet("Terminal", PillStyle::quiet, "terminal");
  waiting.setDimmed(true);
  Gtk::Button commit("Commit all");
  Glass::quorGlassProminentButton(commit);
  for (Pill* pill : {&waiting, &prominent, &quiet, &destructive, &enabledQuiet}) column.append(*pill);
  column.append(commit);
  for (Gtk::Widget* off : {static_cast<Gtk::Widget*>(&prominent), static_cast<Gtk::Widget*>(&quiet),
                           static_cast<Gtk::Widget*>(&destructive), static_cast<Gtk::Widget*>(&commit)})
    off->set_sensitive(false);
  commit.set_halign(Gtk::Align::START);
  ThemedWindow shown(column);
  for (const ThemeID id : {ThemeID::ember, ThemeID::ocean, ThemeID::forest, ThemeID::violet, ThemeID::graphite}) {
    for (const auto appearance : {AppearanceMode::light, AppearanceMode::dark}) {
      shown.themeRoot().apply(id, appearance);
      test::waitFrames(shown.window());
      const test::Rendering shot(column);
      const std::string look = std::string(rawValue(id)) + (appearance == AppearanceMode::dark ? " dark" : " light");
      const HexColor canvas(shot.at(column, 0, 0));
      const auto fillContrast = [&](Gtk::Widget& control) { return HexColor::contrast(fillOf(shot, control), canvas); };
      const double enabledText = renderedTextContrast(shot, enabledQuiet.label());
      const double enabledFill = fillContrast(enabledQuiet.label());
      const std::vector<std::pair<const char*, Gtk::Widget*>> controls{
          {"waiting pill", &waiting.label()}, {"disabled prominent pill", &prominent.label()},
          {"disabled quiet pill", &quiet.label()}, {"disabled destructive pill", &destructive.label()},
          {"disabled prominent button", &commit}};
      for (const auto& [what, control] : controls) {
        const double text = renderedTextContrast(shot, *control);
        EXPECT_GE(text, 3.0) << what << " in " << look;
        EXPECT_LT(text, enabledText) << what << " in " << look;
        EXPECT_LE(fillContrast(*control), enabledFill + 0.01) << what << " in " << look;
      }
    }
  }
  for (Pill* pill : {&waiting, &prominent, &quiet, &destructive, &enabledQuiet}) column.remove(*pill);
}

TEST_F(DesignTest, APressedPillSpringsInAndBackWhenReleasedOrDraggedOff) {
  Pill pill("Run");
  ThemedWindow shown(pill);
  pill.button().set_state_flags(Gtk::StateFlags::ACTIVE, false);
  EXPECT_TRUE(test::waitFor([&] { return std::abs(pill.scale() - 0.95) < 0.002; }));
  pill.button().unset_state_flags(Gtk::StateFlags::ACTIVE);
  EXPECT_TRUE(test::waitFor([&] { return std::abs(pill.scale() - 1.0) < 0.002; }));
}

TEST_F(DesignTest, ASectionHeaderShowsItsButtonOnlyWithBothTitleAndAction) {
  int runs = 0;
  EXPECT_TRUE(SectionHeader("Projects", "See all", [&] { ++runs; }).showsAction());
  EXPECT_FALSE(SectionHeader("Projects", "See all").showsAction());
  EXPECT_FALSE(SectionHeader("Projects", std::nullopt, [&] { ++runs; }).showsAction());
  EXPECT_FALSE(SectionHeader("Projects").showsAction());
}

TEST_F(DesignTest, ABadgeWithoutATintTakesTheSecondaryTextColour) {
  Gtk::Box row(Gtk::Orientation::HORIZONTAL, 8);
  Badge plain("main"), tinted("3 changes", Gdk::RGBA("#ff0000"));
  row.append(plain);
  row.append(tinted);
  ThemedWindow shown(row);
  shown.themeRoot().apply(ThemeID::ember, AppearanceMode::light);
  test::waitFrames(shown.window());
  // The capsule's end holds the tint at 0.16 over the canvas (#f7f8fa).
  const auto faint = [](int tint, int canvas) { return int(std::lround(tint * 0.16 + canvas * 0.84)); };
  char expected[16];
  std::snprintf(expected, sizeof expected, "#%02x%02x%02x", faint(255, 0xf7), faint(0, 0xf8), faint(0, 0xfa));
  EXPECT_PRED2(test::nearColour, test::edgePixel(tinted, 4), expected);
  const Palette palette = ThemeCatalog::palette(ThemeID::ember, false);
  std::snprintf(expected, sizeof expected, "#%02x%02x%02x", faint(int(palette.fg2.red() * 255), 0xf7),
                faint(int(palette.fg2.green() * 255), 0xf8), faint(int(palette.fg2.blue() * 255), 0xfa));
  EXPECT_PRED2(test::nearColour, test::edgePixel(plain, 4), expected);
  row.remove(plain);
  row.remove(tinted);
}

// Small text on a tinted capsule reads at 4.5:1 in every theme and scheme, keeping the tint's
// hue; a tint that already reads stays as it is.
TEST(BadgeText, ReachesFourAndAHalfToOneKeepingTheHue) {
  for (const ThemeID id : {ThemeID::ember, ThemeID::ocean, ThemeID::forest, ThemeID::violet, ThemeID::graphite}) {
    for (const bool dark : {false, true}) {
      const Theme theme = Theme::resolve(id, dark);
      for (const Gdk::RGBA& tint : {theme.accent(), theme.fg2(), theme.fg3()}) {
        const Gdk::RGBA text = Badge::readableText(tint, theme.surface());
        Gdk::RGBA fill = theme.surface();
        fill.set_rgba(fill.get_red() * (1 - Badge::fillOpacity) + tint.get_red() * Badge::fillOpacity,
                      fill.get_green() * (1 - Badge::fillOpacity) + tint.get_green() * Badge::fillOpacity,
                      fill.get_blue() * (1 - Badge::fillOpacity) + tint.get_blue() * Badge::fillOpacity);
        EXPECT_GE(Badge::contrast(text, fill), 4.5) << int(id) << (dark ? " dark " : " light ") << tint.to_string();
        // The same hue: the channels keep their order.
        const auto order = [](const Gdk::RGBA& c) {
          return std::tuple(c.get_red() >= c.get_green(), c.get_green() >= c.get_blue(), c.get_red() >= c.get_blue());
        };
        if (Badge::contrast(tint, fill) < 4.5) EXPECT_EQ(order(text), order(tint)) << tint.to_string();
        else EXPECT_TRUE(text == tint) << tint.to_string();
      }
    }
  }
}

// Which form a row's controls take: titles only while the text beside them fits whole.
TEST(Spoken, ADescriptionLeavesOutATooltipWhoseWordsTheNameAlreadySays) {
  struct Case {
    const char* tooltip;
    const char* name;
    const char* description;
  };
  for (const Case& c : std::vector<Case>{
           {"Pin to tray and widget", "Pin shop to tray and widget", ""},
           {"Unpin", "Unpin shop", ""},
           {"Stop", "Stop", ""},
           {"Open a terminal here", "Open a terminal in shop", "Open a terminal here"},
           // The same words in another order say something else.
           {"widget and tray", "Pin shop to tray and widget", "widget and tray"},
           {"Hand this task to your AI assistant", "Ask AI about \u201CFix it\u201D", "Hand this task to your AI assistant"},
       })
    EXPECT_EQ(Spoken::description("", "", c.tooltip, c.name), c.description) << c.tooltip;
  EXPECT_EQ(Spoken::description("Saved.", "1 filter on", "Filter projects", "Filter projects"), "Saved. 1 filter on");
}

TEST(ControlForms, TheTextWinsTheRoom) {
  struct Case {
    int row, text, controls;
    ControlForm form;
  };
  const std::vector<Case> cases{
      {300, 120, 90, ControlForm::full},     // room for both
      {300, 200, 90, ControlForm::full},     // exactly enough (with the 10 between)
      {300, 201, 90, ControlForm::compact},  // one pixel short: the controls give way
      {200, 260, 90, ControlForm::compact},  // the text does not fit even alone
  };
  for (const auto& c : cases) EXPECT_EQ(fittingForm(c.row, c.text, c.controls, 10), c.form) << c.row << " " << c.text;
}

// A wrap row keeps its parts on one line only while the part that takes the rest keeps its
// room beside the other's whole width.
TEST(WrapRows, ThePartsShareALineOnlyWhileBothKeepTheirRoom) {
  struct Case {
    int width, room, fixed;
    bool oneLine;
  };
  const std::vector<Case> cases{
      {624, 280, 170, true},    // a short project name beside the title field
      {460, 280, 170, true},    // exactly enough, with the 10 between
      {459, 280, 170, false},   // one pixel short: the fixed part moves under
      {624, 280, 450, false},   // a long project name
      {300, 0, 340, false},     // the fixed part alone is wider than the row
  };
  for (const auto& c : cases)
    EXPECT_EQ(WrapRow::fitsOneLine(c.width, c.room, c.fixed, 10), c.oneLine) << c.width << " " << c.fixed;
}

// A title shrinks to fit, down to six tenths of its size; below that it is cut.
TEST(ScaleToFit, ATitleShrinksToSixTenthsBeforeItIsCut) {
  struct Case {
    int width, natural;
    double scale;
  };
  const std::vector<Case> cases{
      {500, 400, 1.0},  // room to spare
      {400, 400, 1.0},  //
      {300, 400, 0.75},
      {240, 400, 0.6},
      {100, 400, 0.6},  // cut at six tenths
      {100, 0, 1.0},    // nothing to show
  };
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(ScaleToFit::scaleFor(c.width, c.natural, 0.6), c.scale) << c.width;
}

TEST_F(DesignTest, AnIconButtonCarriesItsSymbolAndHelp) {
  int runs = 0;
  IconButton button("plus", "New terminal", [&] { ++runs; });
  EXPECT_EQ(button.get_icon_name(), "list-add-symbolic");
  EXPECT_EQ(button.get_tooltip_text(), "New terminal");
  emitClicked(button);
  EXPECT_EQ(runs, 1);
}

TEST_F(DesignTest, ACardIsASurfaceWithRoundedCorners) {
  Gtk::Label content("inside");
  content.set_margin(30);
  CardSurface card(content);
  ThemedWindow shown(card);
  shown.themeRoot().apply(ThemeID::ember, AppearanceMode::light);
  test::waitFrames(shown.window());
  EXPECT_EQ(test::pixel(card, card.get_width() / 2, 4), "#ffffff");  // the surface
  EXPECT_NE(test::pixel(card, 1, 1), "#ffffff");                     // the canvas outside the corner
}

}  // namespace
}  // namespace quor
