// The shell's decisions as plain values: quit question texts, start pages, the addresses a
// notification may open, the quick panel's lists and the tray menu's lines.
#include <gtest/gtest.h>

#include "QuorUI/shell/NotificationResponse.hpp"
#include "QuorUI/shell/QuickPanelSections.hpp"
#include "QuorUI/shell/QuitConfirmation.hpp"
#include "QuorUI/shell/StartPage.hpp"
#include "QuorUI/shell/TrayMenuContent.hpp"

namespace quor {
namespace {

// Each row gives the services, whether a terminal program runs, and the agents. A part that is
// zero or false adds no words, and " and " goes between the parts that are left. The capital
// belongs to the whole text, so the terminal part reads "A program" when it leads and "a program"
// after a service count.
TEST(QuitQuestion, NamesWhatStillRunsJoinedByAndWithACapitalFirstLetter) {
  struct Case {
    QuitFacts facts;
    std::string text;
  };
  const std::vector<Case> cases{
      {{3, true, 0}, "3 services still running and a program is still running in a terminal"},
      {{0, true, 0}, "A program is still running in a terminal"},
      {{1, false, 1}, "1 service still running and 1 AI agent is still working"},
      {{0, false, 2}, "2 AI agents are still working"},
      {{2, true, 3}, "2 services still running and a program is still running in a terminal and 3 AI agents are still working"},
      {{0, false, 0}, ""},
  };
  for (const auto& c : cases) EXPECT_EQ(QuitConfirmation::messageText(c.facts), c.text);
  // The extra parentheses keep the commas inside the braces from splitting the macro's argument.
  EXPECT_FALSE((QuitFacts{0, false, 0}.anythingRunning()));
  EXPECT_TRUE((QuitFacts{0, false, 1}.anythingRunning()));
}

// Fixed words match as they stand. For project values the text after the first colon is the name,
// and the flag beside it tells "project-ai:" from "project:".
TEST(StartPageValue, IsComparedExactlyAndProjectValuesNameAProjectByItsLastPiece) {
  using D = StartPage::Destination;
  using P = StartPage::ProjectPage;
  EXPECT_EQ(StartPage::parse("ai"), StartPage::Target(D::ai));
  EXPECT_EQ(StartPage::parse("settings"), StartPage::Target(D::settingsAI));
  EXPECT_EQ(StartPage::parse("running"), StartPage::Target(D::runningFilter));
  EXPECT_EQ(StartPage::parse("widgets-how-to"), StartPage::Target(D::widgetsHowTo));
  EXPECT_EQ(StartPage::parse("add-project"), StartPage::Target(D::addProject));
  // Other capitals, a leading space, an unlisted word and the empty text all give no target.
  for (const char* ignored : {"AI", "Tasks", " ai", "home", ""}) EXPECT_FALSE(StartPage::parse(ignored)) << ignored;

  EXPECT_EQ(StartPage::parse("project:Shop"), StartPage::Target(P{"Shop", false}));
  EXPECT_EQ(StartPage::parse("project-ai:Shop"), StartPage::Target(P{"Shop", true}));
  // Only the first colon divides, so a name may hold one itself: "Shop:Admin" stays whole.
  EXPECT_EQ(StartPage::parse("project:Shop:Admin"), StartPage::Target(P{"Shop:Admin", false}));
  // With nothing after the colon the name is "project", and a value without a colon is taken whole
  // as the name.
  EXPECT_EQ(StartPage::parse("project:"), StartPage::Target(P{"project", false}));
  EXPECT_EQ(StartPage::parse("projectShop"), StartPage::Target(P{"projectShop", false}));
  EXPECT_TRUE(StartPage::namesProject("project-ai:Shop"));
  EXPECT_FALSE(StartPage::namesProject("tasks"));
}

// The answer is built from the port number, not copied from the text: a closing slash is dropped
// and "080" comes back as 80. Ports 1 to 65535 are the range, so 65535 passes while 0 and 65536 do
// not.
TEST(NotificationBrowserButton, OpensOnlyALocalServerRebuiltFromItsPort) {
  EXPECT_EQ(NotificationResponse::browserAddress("http://localhost:5173"), "http://localhost:5173");
  EXPECT_EQ(NotificationResponse::browserAddress("http://localhost:8080/"), "http://localhost:8080");
  EXPECT_EQ(NotificationResponse::browserAddress("http://localhost:65535"), "http://localhost:65535");
  EXPECT_EQ(NotificationResponse::browserAddress("http://localhost:080"), "http://localhost:80");
  for (const char* refused :
       {"http://localhost:0", "http://localhost:65536", "http://localhost:99999999", "http://localhost:",
        "http://localhost:80/admin", "http://localhost:80@evil.example", "https://localhost:80",
        "http://evil.example:80", "file:///etc/passwd", "javascript:alert(1)", "http://localhost:-1",
        "http://localhost:8 0", ""})
    EXPECT_FALSE(NotificationResponse::browserAddress(refused)) << refused;
}

// The path is only a value here; no folder is made for it.
Project projectWithID(const std::string& id) { return Project{id, id, "/p/" + id, {}}; }

// A finished task gets a doneAt one after its creation; without one it counts as open.
ProjectTask createdTask(const std::string& id, double created, bool done = false) {
  ProjectTask t{id, "p", "P", "Task " + id, "", Timestamp{created}, std::nullopt};
  if (done) t.doneAt = Timestamp{created + 1};
  return t;
}

// The arguments are the running projects, the pinned ones and the tasks. "a" is in both project
// lists and drops out of the pinned one, while "b" and "c" keep their order. A finished task alone
// leaves the panel empty.
TEST(QuickPanelLists, PinnedRunningProjectsAreListedOnceUnderRunning) {
  QuickPanelSections sections({projectWithID("a")}, {projectWithID("b"), projectWithID("a"), projectWithID("c")}, {});
  ASSERT_EQ(sections.pinned.size(), 2u);
  EXPECT_EQ(sections.pinned[0].id, "b");
  EXPECT_EQ(sections.pinned[1].id, "c");
  EXPECT_FALSE(sections.isEmpty());
  EXPECT_TRUE(QuickPanelSections({}, {}, {createdTask("done", 1, true)}).isEmpty());
}

TEST(QuickPanelLists, ShowTheFiveNewestOpenTasksAndCountTheRest) {
  std::vector<ProjectTask> tasks;
  for (int i = 0; i < 7; ++i) tasks.push_back(createdTask(std::to_string(i), i));
  // The newest of all, so it would come first if finished tasks were not left out.
  tasks.push_back(createdTask("done", 100, true));
  tasks.push_back(createdTask("tie", 6));  // same moment as "6": keeps its place after it
  QuickPanelSections sections({}, {}, tasks);
  // Eight tasks are open: 6, tie, 5, 4 and 3 are shown, and 2, 1 and 0 make the three more.
  ASSERT_EQ(sections.tasks.size(), 5u);
  EXPECT_EQ(sections.tasks[0].id, "6");
  EXPECT_EQ(sections.tasks[1].id, "tie");
  EXPECT_EQ(sections.tasks[4].id, "3");
  EXPECT_EQ(sections.moreTasks, 3);

  // Tasks 0 to 4, all open: exactly five fit, so nothing is left to count.
  std::vector<ProjectTask> five(tasks.begin(), tasks.begin() + 5);
  EXPECT_EQ(QuickPanelSections({}, {}, five).moreTasks, 0);
}

TEST(QuickPanelLists, ListHeightAddsRowsTitlesAndTheMoreLineUpTo430) {
  std::vector<ProjectTask> three{createdTask("1", 1), createdTask("2", 2), createdTask("3", 3)};
  // Three titles of 28, three task rows of 40 and the fixed 16 make 220; the other 174 are three
  // project rows of 58.
  EXPECT_EQ(QuickPanelSections({projectWithID("a"), projectWithID("b")}, {projectWithID("c")}, three).listHeight(), 394);
  std::vector<Project> eight;
  for (int i = 0; i < 8; ++i) eight.push_back(projectWithID(std::to_string(i)));
  // Eight project rows would need 16 + 28 + 464 = 508, which is cut to 430.
  EXPECT_EQ(QuickPanelSections(eight, {}, {}).listHeight(), 430);
  std::vector<ProjectTask> six;
  for (int i = 0; i < 6; ++i) six.push_back(createdTask(std::to_string(i), i));
  // Six tasks show as five rows, 200 in all, and the sixth brings in the 24 of the "more" line.
  EXPECT_EQ(QuickPanelSections({}, {}, six).listHeight(), 16 + 28 + 200 + 24);
}

TEST(QuickPanelHeader, CountsRunningServices) {
  EXPECT_EQ(runningServicesLine(0), "Nothing running");
  EXPECT_EQ(runningServicesLine(1), "1 service running");
  EXPECT_EQ(runningServicesLine(2), "2 services running");
}

// An entry is an id, a label and whether the project runs; the last picks the stop or the start
// icon. The id travels with the line, so that a click can name its project. "b" stays ahead of
// "a": the lines are not sorted.
TEST(TrayMenuLines, PinnedProjectsInPinOrderThenTheQuickPanelAndQuit) {
  using K = TrayMenuItem::Kind;
  auto lines = TrayMenuContent::items({{"b", "Stop Beta", true}, {"a", "Run Alpha", false}});
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(lines[0], (TrayMenuItem{K::toggleProject, "Stop Beta", "media-playback-stop-symbolic", "b"}));
  EXPECT_EQ(lines[1], (TrayMenuItem{K::toggleProject, "Run Alpha", "media-playback-start-symbolic", "a"}));
  EXPECT_EQ(lines[2].kind, K::separator);
  EXPECT_EQ(lines[3], (TrayMenuItem{K::quickPanel, "Quick Panel (Ctrl+Alt+Super+L)", "", ""}));
  EXPECT_EQ(lines[4].kind, K::quit);

  // Without pins a hint takes the place of the project lines, so the menu has four lines.
  auto empty = TrayMenuContent::items({});
  ASSERT_EQ(empty.size(), 4u);
  EXPECT_EQ(empty[0], (TrayMenuItem{K::hint, "Pin projects in Brantic to list them here", "", ""}));
}

}  // namespace
}  // namespace quor
