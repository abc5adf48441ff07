// The diff as a person sees it, rendered in a themed window: where its placeholder stands, the
// surface under it and how its tinted lines read, in light and dark.
#include <gtest/gtest.h>
#include <gtkmm/label.h>
#include <gtkmm/stylecontext.h>

#include <cstdio>
#include <string>

#include "QuorCore/settings/HexColor.hpp"
#include "QuorUI/git/DiffView.hpp"
#include "QuorUITests/design/DesignTestSupport.hpp"
#include "QuorUITests/design/DrawnBreaks.hpp"
#include "QuorUITests/window/ViewTestSupport.hpp"

namespace quor::test {
namespace {

using DiffViewTest = DesignTest;

graphene_rect_t boundsIn(Gtk::Widget& widget, Gtk::Widget& in) {
  graphene_rect_t bounds{};
  EXPECT_TRUE(gtk_widget_compute_bounds(widget.gobj(), in.gobj(), &bounds));
  return bounds;
}

Gtk::Label* lineShowing(DiffView& diff, const std::string& text) {
  for (auto* label : findAll<Gtk::Label>(diff.list()))
    if (label->get_text().raw() == text) return label;
  return nullptr;
}

// The colour drawn under the end of the line showing `text`.
std::string drawnUnder(DiffView& diff, const Rendering& rendering, const std::string& text) {
  auto* label = lineShowing(diff, text);
  EXPECT_NE(label, nullptr) << text;
  return label ? rendering.at(*label, label->get_width() - 3, label->get_height() / 2) : std::string();
}

std::string textColourOf(Gtk::Widget& widget) {
  const Gdk::RGBA colour = widget.get_style_context()->get_color();
  char text[16];
  std::snprintf(text, sizeof text, "#%02x%02x%02x", int(colour.get_red() * 255 + 0.5), int(colour.get_green() * 255 + 0.5),
                int(colour.get_blue() * 255 + 0.5));
  return text;
}

TEST_F(DiffViewTest, ThePlaceholderStandsInTheMiddle) {
  DiffView diff;
  ThemedWindow shown(diff, 640, 420);
  ASSERT_TRUE(diff.showsPlaceholder());
  ASSERT_TRUE(waitFrames(diff));
  const auto placeholder = boundsIn(diff.placeholder(), diff);
  EXPECT_NEAR(placeholder.origin.x + placeholder.size.width / 2, diff.get_width() / 2.0, 2);
  EXPECT_NEAR(placeholder.origin.y + placeholder.size.height / 2, diff.get_height() / 2.0, 2);
}

// The diff is a panel on the theme's surface, as the list beside it is; each tint stands out
// from that surface and its text reads on it at 4.5:1 or more.
TEST_F(DiffViewTest, ItSitsOnTheSurfaceAndItsTintedLinesReadInLightAndDark) {
  DiffView diff;
  diff.setText("diff --git a/shop.ts b/shop.ts\n@@ -1,2 +1,2 @@\n-const total = 1;\n+const total = 2;\n return total;\n");
  ThemedWindow shown(diff, 640, 420);
  for (const bool dark : {false, true}) {
    SCOPED_TRACE(dark ? "dark" : "light");
    shown.themeRoot().apply(ThemeID::ember, dark ? AppearanceMode::dark : AppearanceMode::light);
    ASSERT_TRUE(waitFrames(diff));
    const Rendering rendering(diff);
    const auto surface = shown.themeRoot().theme().palette.surface;
    const auto backgroundOf = [&](const std::string& line) { return drawnUnder(diff, rendering, line); };
    EXPECT_TRUE(nearColour(backgroundOf(" return total;"), surface.hexString())) << backgroundOf(" return total;");
    for (const std::string line : {"@@ -1,2 +1,2 @@", "-const total = 1;", "+const total = 2;"}) {
      const HexColor tint(backgroundOf(line));
      const HexColor text(textColourOf(*lineShowing(diff, line)));
      EXPECT_GE(HexColor::contrast(tint, surface), 1.1) << line << " is not told from the surface: " << tint.hexString();
      EXPECT_GE(HexColor::contrast(text, tint), 4.5) << line << ": " << text.hexString() << " on " << tint.hexString();
    }
  }
}

// A line longer than the diff is wide wraps with nothing added: a word broken across lines
// shows no hyphen it does not hold.
TEST_F(DiffViewTest, ALongLineWrapsWithoutAHyphenItDoesNotHold) {
  DiffView diff;
  // A word of letters only: Pango adds a hyphen where it breaks after a letter.
  std::string path = "+import";
  for (int i = 0; i < 12; ++i) path += "PaymentMethodSelectorCheckoutSummary";
  diff.setText("diff --git a/shop.ts b/shop.ts\n@@ -1 +1 @@\n" + path + "\n");
  ThemedWindow shown(diff, 640, 420);
  ASSERT_TRUE(waitFrames(diff));
  auto* line = lineShowing(diff, path);
  ASSERT_NE(line, nullptr);
  EXPECT_GE(pango_layout_get_line_count(gtk_label_get_layout(line->gobj())), 3);
  EXPECT_EQ(linesWithAddedGlyphs(*line), std::vector<std::string>{});
}

// A removed SQL comment ("-- ...") and an added increment ("++i;") draw as what they are, not as
// the file's header lines they start like; those header lines stay on the surface.
TEST_F(DiffViewTest, LinesAreTintedByTheirPlaceAsDrawn) {
  DiffView diff;
  diff.setText("diff --git a/q.sql b/q.sql\n--- a/q.sql\n+++ b/q.sql\n@@ -1,3 +1,3 @@\n--- sql comment\n+++i;\n"
               "-select 1;\n+select 2;\n");
  ThemedWindow shown(diff, 640, 420);
  ASSERT_TRUE(waitFrames(diff));
  const Rendering rendering(diff);
  const auto backgroundOf = [&](const std::string& line) { return drawnUnder(diff, rendering, line); };
  const auto surface = shown.themeRoot().theme().palette.surface.hexString();
  for (const std::string header : {"--- a/q.sql", "+++ b/q.sql"})
    EXPECT_TRUE(nearColour(backgroundOf(header), surface)) << header << " is tinted: " << backgroundOf(header);
  EXPECT_EQ(backgroundOf("--- sql comment"), backgroundOf("-select 1;"));
  EXPECT_EQ(backgroundOf("+++i;"), backgroundOf("+select 2;"));
  EXPECT_FALSE(nearColour(backgroundOf("-select 1;"), surface));
  EXPECT_FALSE(nearColour(backgroundOf("+select 2;"), surface));
}

// Lines picked with the pointer stand out from the lines around them, tinted or not, and read at
// 4.5:1 or more; Copy takes their text whole, a line cut short on screen too. The pointer over
// the lines is the text cursor.
TEST_F(DiffViewTest, PickedLinesStandOutReadAndCopyWhole) {
  DiffView diff;
  const std::string longLine = "+" + std::string(DiffView::shownCharacters + 10, 'x');
  diff.setText("diff --git a/shop.ts b/shop.ts\n@@ -1,2 +1,3 @@\n-const total = 1;\n+const total = 2;\n" + longLine +
               "\n return total;\n");
  ThemedWindow shown(diff, 640, 420);
  diff.pick(5, 3);
  EXPECT_EQ(diff.pickedLines(), (std::pair<std::size_t, std::size_t>{3, 5}));
  EXPECT_EQ(diff.copiedText(), "+const total = 2;\n" + longLine + "\n return total;");
  ASSERT_NE(diff.list().get_cursor(), nullptr);
  EXPECT_EQ(diff.list().get_cursor()->get_name(), "text");
  for (const bool dark : {false, true}) {
    SCOPED_TRACE(dark ? "dark" : "light");
    shown.themeRoot().apply(ThemeID::ember, dark ? AppearanceMode::dark : AppearanceMode::light);
    ASSERT_TRUE(waitFrames(diff));
    const Rendering rendering(diff);
    const auto backgroundOf = [&](const std::string& line) { return drawnUnder(diff, rendering, line); };
    const HexColor picked(backgroundOf(" return total;"));
    EXPECT_EQ(backgroundOf("+const total = 2;"), picked.hexString());
    for (const std::string other : {"-const total = 1;", "@@ -1,2 +1,3 @@"})
      EXPECT_GE(HexColor::contrast(picked, HexColor(backgroundOf(other))), 1.1) << other;
    EXPECT_GE(HexColor::contrast(HexColor(textColourOf(*lineShowing(diff, " return total;"))), picked), 4.5);
  }
  diff.pick(std::nullopt, std::nullopt);
  EXPECT_EQ(diff.pickedLines(), std::nullopt);
}

}  // namespace
}  // namespace quor::test
