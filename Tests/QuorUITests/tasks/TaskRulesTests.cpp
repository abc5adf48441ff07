// What the task screens show, decided without a window: the hero, the sections and their
// order, "Recently done", the tab's two lists, the composer's target and each row's texts.
#include <gtest/gtest.h>

#include "QuorUI/tasks/ComposerTarget.hpp"
#include "QuorUI/tasks/TaskRowContent.hpp"
#include "QuorUI/tasks/TaskScreens.hpp"
#include "QuorUI/tasks/TaskTexts.hpp"

namespace quor::test {
namespace {

using namespace std::chrono_literals;

// The id and the folder are the same "/projects/name" path, so a test can write a project's id by
// hand, as in "/projects/api".
Project taskProject(const std::string& name) { return Project{"/projects/" + name, name, "/projects/" + name, {}}; }

// Without doneAt the task is open; with it, done at that many seconds. The id derives from the
// title, so two tasks with one title in a test would share an id.
ProjectTask projectTask(const std::string& title, const std::string& projectName, std::optional<double> doneAt = {}) {
  // All tasks get the same Timestamp{0} here, so an expected order cannot come from that date,
  // only from the vector's order or from doneAt.
  return ProjectTask{"ID-" + title, "/projects/" + projectName, projectName, title, "", Timestamp{0},
                     doneAt ? std::optional<Timestamp>(Timestamp{*doneAt}) : std::nullopt};
}

// TaskPlaces holds pointers to tasks, not copies: the tests keep the task vector in a named
// variable for as long as they read the content made from it.
std::vector<std::string> taskTitles(const TaskPlaces& tasks) {
  std::vector<std::string> result;
  for (const ProjectTask* each : tasks) result.push_back(each->title);
  return result;
}

std::vector<std::string> sectionTitles(const TasksPageContent& content) {
  std::vector<std::string> result;
  for (const auto& section : content.sections) result.push_back(section.title);
  return result;
}

TEST(TaskRules, TheHeroCountsOpenTasksWithTheRightPlural) {
  // Zero has wording of its own, and only 1 takes the singular.
  const std::vector<std::pair<int, std::string>> cases{
      {0, "All caught up"}, {1, "1 open task"}, {2, "2 open tasks"}, {12, "12 open tasks"}};
  for (const auto& [count, title] : cases) EXPECT_EQ(TaskTexts::heroTitle(count), title);
}

TEST(TaskRules, SectionsFollowTheProjectsOrderAndLeaveOutProjectsWithNothingOpen) {
  const std::vector<Project> projects{taskProject("web"), taskProject("api"), taskProject("docs")};
  const std::vector<ProjectTask> tasks{projectTask("deploy", "api"), projectTask("logo", "web"), projectTask("spell", "docs", 10),
                                       projectTask("tests", "api")};
  const auto content = TasksPageContent::of(projects, tasks);
  // "web" leads although an "api" task is stored first, because the project list sets the order.
  // "docs" has only a finished task and so gets no section.
  EXPECT_EQ(sectionTitles(content), (std::vector<std::string>{"web", "api"}));
  EXPECT_EQ(taskTitles(content.sections[1].tasks), (std::vector<std::string>{"deploy", "tests"}));
  EXPECT_EQ(content.sections[1].projectID, "/projects/api");
  EXPECT_EQ(taskTitles(content.recentlyDone), (std::vector<std::string>{"spell"}));
  // deploy, logo and tests are counted; spell is done and is not.
  EXPECT_EQ(content.heroTitle, "3 open tasks");
  EXPECT_FALSE(content.showsEmptyText);
}

TEST(TaskRules, OpenTasksOfProjectsNoLongerScannedKeepASectionUnderTheirStoredName) {
  const std::vector<Project> projects{taskProject("web")};
  const std::vector<ProjectTask> tasks{projectTask("old one", "gone"), projectTask("logo", "web"),
                                       projectTask("other", "left"), projectTask("old two", "gone")};
  const auto content = TasksPageContent::of(projects, tasks);
  // Scanned projects come first even though "old one" is stored before "logo". The two "gone"
  // tasks share one section although "other" lies between them.
  EXPECT_EQ(sectionTitles(content), (std::vector<std::string>{"web", "gone", "left"}));
  EXPECT_EQ(content.sections[1].key, TasksPageContent::unscannedKey("/projects/gone"));
  // No project id, since there is no scanned project to open; the section is told apart by its own
  // key instead.
  EXPECT_EQ(content.sections[1].projectID, std::nullopt);
  EXPECT_EQ(taskTitles(content.sections[1].tasks), (std::vector<std::string>{"old one", "old two"}));

  // The only task belongs to a vanished project: counted, listed, and no "No tasks yet".
  const std::vector<ProjectTask> oneTask{projectTask("old one", "gone")};
  const auto alone = TasksPageContent::of(projects, oneTask);
  EXPECT_EQ(alone.heroTitle, "1 open task");
  EXPECT_EQ(alone.sections.size(), 1u);
  EXPECT_FALSE(alone.showsEmptyText);
}

TEST(TaskRules, TheEmptyTextShowsOnlyWithNothingOpenAndNothingDone) {
  const std::vector<Project> projects{taskProject("web")};
  const std::vector<ProjectTask> none, done{projectTask("a", "web", 5), projectTask("b", "gone", 9)};
  EXPECT_TRUE(TasksPageContent::of(projects, none).showsEmptyText);
  EXPECT_TRUE(TasksPageContent::of({}, none).showsEmptyText);
  const auto onlyDone = TasksPageContent::of(projects, done);
  // One finished task is enough to hold the empty text back, even with no section on the page.
  EXPECT_FALSE(onlyDone.showsEmptyText);
  EXPECT_TRUE(onlyDone.sections.empty());
  EXPECT_EQ(onlyDone.heroTitle, "All caught up");
  // The newest comes first, 9 before 5, and a finished task counts here whether or not its project
  // is still scanned.
  EXPECT_EQ(taskTitles(onlyDone.recentlyDone), (std::vector<std::string>{"b", "a"}));
}

// A page with no project to add to asks for one, once the scan has said there is none.
TEST(TaskRules, ThePageAsksForAProjectOnlyOnceTheScanFoundNone) {
  const std::vector<ProjectTask> none, open{projectTask("a", "gone")};
  EXPECT_TRUE(TasksPageContent::of({}, none).needsProject);
  // An open task of a vanished project is no project to add to, so the page still asks.
  EXPECT_TRUE(TasksPageContent::of({}, open).needsProject);
  // True as the third argument holds the request back while the project list is empty; left out,
  // the empty list is taken as the scan's answer.
  EXPECT_FALSE(TasksPageContent::of({}, none, true).needsProject);
  EXPECT_FALSE(TasksPageContent::of({taskProject("web")}, none).needsProject);
}

TEST(TaskRules, RecentlyDoneIsTheTenNewestWithTiesInTheOrderTheyWereAdded) {
  std::vector<ProjectTask> tasks;
  // Each index doubles as the finishing time, so t0 is the oldest and t11 the newest.
  for (int index = 0; index < 12; ++index) tasks.push_back(projectTask("t" + std::to_string(index), "web", index));
  tasks[3].doneAt = Timestamp{11};  // finished at the same moment as t11, added earlier
  tasks.push_back(projectTask("open", "web"));
  const auto content = TasksPageContent::of({taskProject("web")}, tasks);
  // t3 now ties with t11 at 11 and leads it by its earlier place, so the sort must keep equal
  // dates in order. Twelve are finished: t1 and t0 fall off the end, and "open" never enters.
  EXPECT_EQ(taskTitles(content.recentlyDone),
            (std::vector<std::string>{"t3", "t11", "t10", "t9", "t8", "t7", "t6", "t5", "t4", "t2"}));
}

TEST(TaskRules, TheTabKeepsDoneTasksInTheOrderTheyWereAdded) {
  const std::vector<ProjectTask> tasks{projectTask("a", "web", 30), projectTask("b", "web"), projectTask("other", "api"),
                                       projectTask("c", "web", 10), projectTask("d", "web")};
  // Tasks are matched by project id, which drops "other", then split into open and done with the
  // vector's order kept in both.
  const auto content = ProjectTasksContent::of(tasks, "/projects/web");
  EXPECT_EQ(taskTitles(content.open), (std::vector<std::string>{"b", "d"}));
  EXPECT_EQ(taskTitles(content.done), (std::vector<std::string>{"a", "c"}));
}

TEST(TaskRules, TheComposerNeverMovesAPickedProjectSilentlyToAnother) {
  const std::vector<Project> projects{taskProject("web"), taskProject("api")};
  const auto elsewhere = taskProject("elsewhere");
  struct Case {
    std::optional<Project> fixed;
    std::optional<std::string> picked;
    std::vector<Project> projects;
    std::optional<std::string> target;
    std::string label;
  };
  // The order of choice is the fixed project, then the picked id looked up in the list, then the
  // first project if nothing was picked. A pick that is not found yields no target rather than the
  // first project, and it reads "Choose a project" even when the list is empty; "Project" is for
  // no pick and no projects.
  const std::vector<Case> cases{
      {elsewhere, "/projects/api", projects, "elsewhere", "elsewhere"},  // fixed wins, listed or not
      {std::nullopt, std::nullopt, projects, "web", "web"},              // no pick: the first
      {std::nullopt, "/projects/api", projects, "api", "api"},
      {std::nullopt, "/projects/gone", projects, std::nullopt, "Choose a project"},
      {std::nullopt, std::nullopt, {}, std::nullopt, "Project"},
      {std::nullopt, "/projects/api", {}, std::nullopt, "Choose a project"},
  };
  for (const auto& c : cases) {
    const auto target = ComposerTarget::of(c.fixed, c.picked, c.projects);
    // Comparing optional names lets one line check both which project is the target and that there
    // is none.
    EXPECT_EQ(target.project ? std::optional<std::string>(target.project->name) : std::nullopt, c.target);
    EXPECT_EQ(target.menuLabel, c.label);
  }
}

TEST(TaskRules, AddIsFaintForABlankTitleOrWithoutAProject) {
  // Each case is the title, whether there is a target, and whether Add is faint. Spaces and tabs
  // alone count as blank, while spaces around a letter do not.
  const std::vector<std::tuple<std::string, bool, bool>> cases{
      {"", true, true},      {"   ", true, true}, {" \t ", true, true}, {"x", true, false},
      {"  x  ", true, false}, {"x", false, true},
  };
  for (const auto& [title, hasTarget, dimmed] : cases)
    EXPECT_EQ(TaskTexts::addIsDimmed(title, hasTarget), dimmed) << '"' << title << '"';
}

TEST(TaskRules, ARowShowsItsStateItsTimeAndAskAIOnlyWhenItCanHelp) {
  // A fixed moment instead of the real clock keeps the relative texts the same on every run.
  const auto now = TaskTexts::timePoint(Timestamp{100000});
  // One day and one minute before now, just past the 24 hours, which reads "yesterday".
  auto done = projectTask("ship", "web", 100000 - 86400 - 60);
  done.notes = "with care";
  // The two flags say whether the task's project is scanned and whether the row carries a project
  // badge.
  const auto doneRow = TaskRowContent::of(done, true, false, now);
  EXPECT_TRUE(doneRow.done);
  EXPECT_EQ(doneRow.doneLine, "Done yesterday");
  EXPECT_EQ(doneRow.notes, "with care");
  // Its project is scanned, so it is being done that hides Ask AI.
  EXPECT_FALSE(doneRow.showsAskAI);
  EXPECT_EQ(doneRow.toggleTitle, "Mark as not done");
  EXPECT_EQ(doneRow.projectBadge, std::nullopt);

  const auto open = projectTask("draft", "web");
  const auto openRow = TaskRowContent::of(open, true, false, now);
  EXPECT_EQ(openRow.doneLine, std::nullopt);
  // Empty stored notes become no notes at all, which with no done line and no badge leaves the
  // meta line out.
  EXPECT_EQ(openRow.notes, std::nullopt);
  EXPECT_FALSE(openRow.showsMetaLine());
  EXPECT_TRUE(openRow.showsAskAI);
  EXPECT_EQ(openRow.toggleTitle, "Mark as done");
  EXPECT_FALSE(TaskRowContent::of(open, false, false, now).showsAskAI);  // its project is not scanned

  // The task is a temporary, gone before the checks below, so the row content has to own its
  // texts. 300 seconds make the 5 minutes.
  const auto badged = TaskRowContent::of(projectTask("old", "gone", 100000 - 300), false, true, now);
  EXPECT_EQ(badged.projectBadge, "gone");
  EXPECT_EQ(badged.doneLine, "Done 5 minutes ago");
}

TEST(TaskRules, StoredDatesCountFromTheFirstOf2001) {
  // 978307200 is the first of January 2001, midnight UTC, in Unix seconds: the offset between
  // stored dates and the system clock.
  EXPECT_EQ(std::chrono::system_clock::to_time_t(TaskTexts::timePoint(Timestamp{0})), 978307200);
  // Stored dates may carry fractions of a second; 7200.5 still reads as 2 hours.
  EXPECT_EQ(TaskTexts::doneLine(Timestamp{0}, TaskTexts::timePoint(Timestamp{7200.5})), "Done 2 hours ago");
  // A date of any size from a file: held at the clock's end, said the right way round.
  const auto now = TaskTexts::timePoint(Timestamp{800'000'000});
  // 1e300 seconds is far beyond what the clock's integer ticks can hold, so the value must be
  // limited before it is converted: an overflowing conversion is undefined and could turn a past
  // date into a future one.
  EXPECT_TRUE(TaskTexts::doneLine(Timestamp{-1e300}, now).ends_with(" years ago"));
  EXPECT_TRUE(TaskTexts::doneLine(Timestamp{1e300}, now).starts_with("Done in "));
}

}  // namespace
}  // namespace quor::test
