// What the two empty states say and which way out each pill takes.
#include <gtest/gtest.h>
#include <gtkmm/button.h>

#include "DesignTestSupport.hpp"
#include "QuorUI/design/EmptyStateView.hpp"
#include "QuorUI/design/Pill.hpp"

namespace quor {
namespace {

using test::DesignTest;

TEST(EmptyStateContent, NoProjectsNamesTheFolderAsItStands) {
  const auto content = EmptyStateContent::of(EmptyStateKind::noProjects, "/home/ada/My Projects/Tolvane");
  EXPECT_EQ(content.illustration, IllustrationKind::folders);
  EXPECT_EQ(content.title, "Nothing here yet");
  EXPECT_EQ(content.message,
            "No projects in /home/ada/My Projects/Tolvane. Add one, clone a repository, or point Brantic at another "
            "folder.");
  ASSERT_EQ(content.buttons.size(), 3u);
  EXPECT_EQ(content.buttons[0].title, "Add project");
  EXPECT_EQ(content.buttons[0].style, PillStyle::prominent);
  EXPECT_EQ(content.buttons[0].action, EmptyStateAction::addProject);
  EXPECT_EQ(content.buttons[1].title, "Clone repository");
  EXPECT_EQ(content.buttons[1].action, EmptyStateAction::cloneRepository);
  EXPECT_EQ(content.buttons[2].title, "Choose folder");
  EXPECT_EQ(content.buttons[2].style, PillStyle::quiet);
  EXPECT_EQ(content.buttons[2].action, EmptyStateAction::chooseFolder);
}

TEST(EmptyStateContent, NoResultsOffersToClearTheFilters) {
  const auto content = EmptyStateContent::of(EmptyStateKind::noResults, "/anywhere");
  EXPECT_EQ(content.illustration, IllustrationKind::telescope);
  EXPECT_EQ(content.title, "No matches");
  EXPECT_EQ(content.message, "Try a different search or filter.");
  ASSERT_EQ(content.buttons.size(), 1u);
  EXPECT_EQ(content.buttons[0].title, "Clear filters");
  EXPECT_EQ(content.buttons[0].style, PillStyle::quiet);
  EXPECT_EQ(content.buttons[0].action, EmptyStateAction::clearFilters);
}

std::vector<Pill*> pillsIn(Gtk::Widget& widget) {
  std::vector<Pill*> found;
  if (auto* pill = dynamic_cast<Pill*>(&widget)) found.push_back(pill);
  for (auto* child = widget.get_first_child(); child; child = child->get_next_sibling()) {
    auto inner = pillsIn(*child);
    found.insert(found.end(), inner.begin(), inner.end());
  }
  return found;
}

TEST_F(DesignTest, EachPillOfAnEmptyStateAsksForItsWayOut) {
  std::vector<EmptyStateAction> asked;
  EmptyStateView view(EmptyStateKind::noProjects, "/p", [&](EmptyStateAction action) { asked.push_back(action); });
  const auto pills = pillsIn(view);
  ASSERT_EQ(pills.size(), 3u);
  EXPECT_EQ(pills[0]->label().shownTitle(), "ADD PROJECT");
  for (Pill* pill : pills) g_signal_emit_by_name(pill->button().gobj(), "clicked");
  EXPECT_EQ(asked, (std::vector{EmptyStateAction::addProject, EmptyStateAction::cloneRepository,
                                EmptyStateAction::chooseFolder}));
}

}  // namespace
}  // namespace quor
