// What the two empty states say and which way out each pill takes.
#include <gtest/gtest.h>
#include <gtkmm/button.h>

#include "DesignTestSupport.hpp"
#include "QuorUI/design/EmptyStateView.hpp"
#include "QuorUI/design/Pill.hpp"

namespace quor {
namespace {

using test::DesignTest;

// The path has a space in it and must appear in the message exactly as given, neither quoted,
// escaped nor shortened.
TEST(EmptyStateContent, NoProjectsNamesTheFolderAsItStands) {
  const auto content = EmptyStateContent::of(EmptyStateKind::noProjects, "/home/ada/My Projects/Tolvane");
  EXPECT_EQ(content.illustration, IllustrationKind::folders);
  EXPECT_EQ(content.title, "Nothing here yet");
  EXPECT_EQ(content.message,
            "No projects in /home/ada/My Projects/Tolvane. Add one, clone a repository, or point Brantic at another "
            "folder.");
  // The count is asserted, not just expected, because the lines below index into the buttons and
  // must not run when there are fewer.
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
  // No cause is passed here, so this pins what the default one gives: the same title, message and
  // button as an empty search with filters on in the cases below.
  const auto content = EmptyStateContent::of(EmptyStateKind::noResults, "/anywhere");
  EXPECT_EQ(content.illustration, IllustrationKind::telescope);
  EXPECT_EQ(content.title, "No matches");
  EXPECT_EQ(content.message, "Try a different search or filter.");
  ASSERT_EQ(content.buttons.size(), 1u);
  EXPECT_EQ(content.buttons[0].title, "Clear filters");
  EXPECT_EQ(content.buttons[0].style, PillStyle::quiet);
  EXPECT_EQ(content.buttons[0].action, EmptyStateAction::clearFilters);
}

// A search that empties a page is named, and its way out clears what emptied the page: the
// search alone, or the search and the panel's filters together.
TEST(EmptyStateContent, NoResultsNamesTheSearchAndOffersToClearWhatEmptiedThePage) {
  // One row gives the cause handed in and the whole wording and action expected for it. In the
  // cause, the first value is the search text, the second says whether filters are on as well, and
  // the third is how many projects the search hides.
  struct Case {
    NoResultsCause cause;
    std::string title;
    std::string message;
    std::string button;
    EmptyStateAction action;
  };
  const std::string longSearch(300, 'x');
  // The rows cover each choice of wording: "1 project" against "4 projects", general advice in
  // place of a count when nothing is hidden, and no count at all once filters take part, even with
  // 3 hidden. With filters on, the action is clearFilters whether or not there is a search. A
  // search of 300 characters is cut to its first 200 and an ellipsis in the title.
  const std::vector<Case> cases{
      {{"customer", false, 1}, "No projects match “customer”", "The search hides 1 project on this page.",
       "Clear search", EmptyStateAction::clearSearch},
      {{"customer", false, 4}, "No projects match “customer”", "The search hides 4 projects on this page.",
       "Clear search", EmptyStateAction::clearSearch},
      {{"customer", false, 0}, "No projects match “customer”", "Try a different search.", "Clear search",
       EmptyStateAction::clearSearch},
      {{"customer", true, 3}, "No projects match “customer” and the filters", "Try a different search or filter.",
       "Clear search and filters", EmptyStateAction::clearFilters},
      {{"", true, 0}, "No matches", "Try a different search or filter.", "Clear filters",
       EmptyStateAction::clearFilters},
      {{longSearch, false, 0}, "No projects match “" + std::string(200, 'x') + "…”", "Try a different search.",
       "Clear search", EmptyStateAction::clearSearch},
  };
  for (const auto& each : cases) {
    // The expected title is added to each failure message, so that a failing row can be told from
    // the others.
    SCOPED_TRACE(each.title);
    const auto content = EmptyStateContent::of(EmptyStateKind::noResults, "/anywhere", each.cause);
    EXPECT_EQ(content.illustration, IllustrationKind::telescope);
    EXPECT_EQ(content.title, each.title);
    EXPECT_EQ(content.message, each.message);
    ASSERT_EQ(content.buttons.size(), 1u);
    EXPECT_EQ(content.buttons[0].title, each.button);
    EXPECT_EQ(content.buttons[0].style, PillStyle::quiet);
    EXPECT_EQ(content.buttons[0].action, each.action);
  }
}

// Walks the widget tree depth first, taking a widget before its children and siblings in order, so
// the pills come back in the order the view holds them. The tests below rely on that order when
// they match pills to actions.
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
  // The callback writes to `asked` by reference, so the vector is declared before the view and
  // outlives it.
  EmptyStateView view(EmptyStateKind::noProjects, "/p", [&](EmptyStateAction action) { asked.push_back(action); });
  const auto pills = pillsIn(view);
  ASSERT_EQ(pills.size(), 3u);
  // The pill shows its title in capitals, while the content it is made from says "Add project".
  EXPECT_EQ(pills[0]->label().shownTitle(), "ADD PROJECT");
  // The signal is emitted on the button itself, so the view needs no window, pointer or focus.
  // Handlers run before the emission returns, which lets the next line read the result without
  // waiting.
  for (Pill* pill : pills) g_signal_emit_by_name(pill->button().gobj(), "clicked");
  // Comparing the whole vector also checks that each click asks exactly once.
  EXPECT_EQ(asked, (std::vector{EmptyStateAction::addProject, EmptyStateAction::cloneRepository,
                                EmptyStateAction::chooseFolder}));
}

}  // namespace
}  // namespace quor
