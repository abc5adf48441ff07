/*
 * Checks a breadcrumb bar through its widget tree, for a path short enough to show whole and for
 * one that folds its middle into a menu. Each test builds numbered crumbs, presses a button it
 * found in the tree, and compares the page handed to the callback.
 */
#include <gtest/gtest.h>
#include <gtkmm/button.h>
#include <gtkmm/label.h>
#include <gtkmm/popover.h>

#include "QuorUI/window/BreadcrumbBar.hpp"
#include "QuorUITests/window/ViewTestSupport.hpp"

namespace quor::test {
namespace {

using BreadcrumbBarTest = ViewTest;

// `count` must be at least 1, since back() on an empty vector is undefined. The last crumb stands
// for the current place and has no page: path(3) gives pages for /p/0 and /p/1 and none for dir_2.
std::vector<Crumb> path(int count) {
  std::vector<Crumb> crumbs;
  for (int index = 0; index < count; ++index)
    crumbs.push_back({"dir_" + std::to_string(index), AppPage::folder("/p/" + std::to_string(index))});
  crumbs.back().page.reset();
  return crumbs;
}

// Lists buttons in tree order, descending into buttons too; `root` itself is never included.
std::vector<Gtk::Button*> buttonsIn(Gtk::Widget& root) {
  std::vector<Gtk::Button*> found;
  for (auto* child = root.get_first_child(); child; child = child->get_next_sibling()) {
    if (auto* button = dynamic_cast<Gtk::Button*>(child)) found.push_back(button);
    for (auto* inner : buttonsIn(*child)) found.push_back(inner);
  }
  return found;
}

TEST_F(BreadcrumbBarTest, ALongPathKeepsTheEndsAndTheMenuListsTheMiddleWithItsUnderscores) {
  std::vector<AppPage> chosen;
  BreadcrumbBar bar(path(5), [&](const AppPage& page) { chosen.push_back(page); });
  ASSERT_NE(bar.overflow(), nullptr);
  auto* menu = bar.overflow()->get_popover();
  ASSERT_NE(menu, nullptr);
  const auto items = buttonsIn(*menu);
  ASSERT_EQ(items.size(), 2u);
  // The underscore must survive: GTK would swallow it if the text were read as a mnemonic.
  EXPECT_TRUE(findLabel(*items[0], "dir_1"));
  EXPECT_TRUE(findLabel(*items[1], "dir_2"));
  click(*items[1]);
  ASSERT_EQ(chosen.size(), 1u);
  // The first crumb is not in the menu, so item 1 is crumb 2.
  EXPECT_EQ(chosen.front(), AppPage::folder("/p/2"));
  EXPECT_TRUE(findLabel(bar, "dir_3"));
  EXPECT_TRUE(findLabel(bar, "dir_4"));
  // The search may reach the menu's own dir_1 label, so a match counts against the bar only when
  // it has no popover above it.
  EXPECT_FALSE(findLabel(bar, "dir_1") && findLabel(bar, "dir_1")->get_ancestor(GTK_TYPE_POPOVER) == nullptr);
}

TEST_F(BreadcrumbBarTest, FourCrumbsShowWholeAndTheCurrentOneIsPlainText) {
  std::vector<AppPage> chosen;
  BreadcrumbBar bar(path(4), [&](const AppPage& page) { chosen.push_back(page); });
  EXPECT_EQ(bar.overflow(), nullptr);
  const auto crumbs = buttonsIn(bar);
  ASSERT_EQ(crumbs.size(), 3u);
  EXPECT_EQ(crumbs[0]->get_tooltip_text(), "Go to dir_0");
  click(*crumbs[0]);
  EXPECT_EQ(chosen, std::vector<AppPage>{AppPage::folder("/p/0")});
  auto* current = findLabel(bar, "dir_3");
  ASSERT_NE(current, nullptr);
  EXPECT_EQ(current->get_ancestor(GTK_TYPE_BUTTON), nullptr);
}

}  // namespace
}  // namespace quor::test
