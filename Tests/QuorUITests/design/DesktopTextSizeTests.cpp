// Every text style of the design, and the icons beside the text, grows with the desktop's text
// size (GNOME's "Large Text"), keeping the design's proportions, as GTK's own labels grow.
#include <gtest/gtest.h>
#include <gtkmm/box.h>
#include <gtkmm/image.h>
#include <gtkmm/label.h>

#include <string>
#include <utility>
#include <vector>

#include "DesignTestSupport.hpp"
#include "QuorUI/design/DesktopTextSize.hpp"
#include "QuorUI/design/Pill.hpp"
#include "QuorUI/window/ViewStyle.hpp"

namespace quor {
namespace {

using test::DesignTest;
using test::ThemedWindow;

// Each pair holds a rule as written and the text inPoints must hand back for it. Converted sizes
// are three quarters of the pixel number: 12px gives 9pt, 13px gives 9.75pt and 0.4px gives 0.3pt.
TEST(DesktopTextSize, TextAndIconSizesReachGtkInPointsAndTheRestStaysAsWritten) {
  // The rows that come back unchanged mark the limits: padding, min-height and border-radius stay
  // in px, em and pt sizes are left alone, and neither a longer property name (x-font-size) nor a
  // longer unit (12pxx) may match by a part of itself. The last row has two rules, so a conversion
  // that stopped after the first match would fail.
  const std::vector<std::pair<std::string, std::string>> cases{
      {".a { font-size: 12px; }", ".a { font-size: 9pt; }"},
      {".a { font-size:13px; font-weight: 700; }", ".a { font-size:9.75pt; font-weight: 700; }"},
      {".a { letter-spacing: 0.4px; }", ".a { letter-spacing: 0.3pt; }"},
      {".a image { -gtk-icon-size: 16px; }", ".a image { -gtk-icon-size: 12pt; }"},
      {".a { padding: 6px 16px; min-height: 12px; border-radius: 999px; }",
       ".a { padding: 6px 16px; min-height: 12px; border-radius: 999px; }"},
      {".a { font-size: 1.2em; }", ".a { font-size: 1.2em; }"},
      {".a { font-size: 11pt; }", ".a { font-size: 11pt; }"},
      {".a { x-font-size: 12px; }", ".a { x-font-size: 12px; }"},
      {".a { font-size: 12pxx; }", ".a { font-size: 12pxx; }"},
      {".a { font-size: 11px; } .b { font-size: 40px; }", ".a { font-size: 8.25pt; } .b { font-size: 30pt; }"},
  };
  for (const auto& [written, handed] : cases) EXPECT_EQ(DesktopTextSize::inPoints(written), handed) << written;
}

// The sizes are in px on purpose: GTK does not scale px with the text size, so these widgets grow
// only if the rules reach it in another unit.
constexpr const char* sampleRules = R"css(
.quor-sample-heading { font-size: 20px; font-weight: 700; }
.quor-sample-mono { font-family: monospace; font-size: 11px; }
.quor-sample-icon { -gtk-icon-size: 12px; }
)css";

// The label a control shows its title in.
Gtk::Widget* titleIn(Gtk::Widget& control) {
  // Only direct children are looked at, and the first label wins.
  for (auto* child = control.get_first_child(); child; child = child->get_next_sibling())
    if (dynamic_cast<Gtk::Label*>(child)) return child;
  return nullptr;
}

// The widths of a pill's title, a section heading, a line of monospace text and an icon.
std::vector<int> naturalWidths(std::vector<Gtk::Widget*> widgets) {
  std::vector<int> widths;
  for (Gtk::Widget* widget : widgets) {
    int minimum = 0, natural = 0, ignored = 0;
    // The natural width is asked for, with no height given (-1), because the column stretches its
    // children to its own width and their allocated widths would say nothing about the text.
    widget->measure(Gtk::Orientation::HORIZONTAL, -1, minimum, natural, ignored, ignored);
    widths.push_back(natural);
  }
  return widths;
}

TEST_F(DesignTest, TextStylesAndTheirIconsGrowWithTheDesktopsText) {
  ViewStyle::install(sampleRules);
  Gtk::Box column(Gtk::Orientation::VERTICAL);
  Pill pill("Ask AI", PillStyle::quiet);
  Gtk::Label heading("Default agent"), mono("+Remember the milk"), body("Agent");
  heading.add_css_class("quor-sample-heading");
  mono.add_css_class("quor-sample-mono");
  Gtk::Image icon;
  icon.set_from_icon_name("list-add-symbolic");
  icon.add_css_class("quor-sample-icon");
  for (Gtk::Widget* widget : std::vector<Gtk::Widget*>{&pill, &heading, &mono, &body, &icon}) column.append(*widget);
  ThemedWindow shown(column);
  Gtk::Widget* pillTitle = titleIn(pill.label());
  ASSERT_NE(pillTitle, nullptr);
  const std::vector<Gtk::Widget*> styled{pillTitle, &heading, &mono, &icon};
  const auto usual = naturalWidths(styled);
  std::vector<int> larger;
  {
    // The larger text lasts to the end of this block, so everything measured at that size has to
    // be read inside it.
    test::DesktopTextScale large(1.5);
    test::waitFrames(shown.window());
    larger = naturalWidths(styled);
    // The heading still stands above the body text under it.
    EXPECT_GT(heading.get_height(), body.get_height());
  }
  // The bound is 1.4, not 1.5, to leave room for rounding to whole pixels: a 12px icon has to
  // reach 16.8, and at exactly 1.5 times it measures 18.
  for (std::size_t index = 0; index < styled.size(); ++index)
    EXPECT_GE(larger[index], usual[index] * 1.4) << index << ": " << usual[index] << " -> " << larger[index];
  EXPECT_EQ(DesktopTextSize::scale(), 1.0);
}

}  // namespace
}  // namespace quor
