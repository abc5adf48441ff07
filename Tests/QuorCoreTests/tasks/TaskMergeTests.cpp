#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "QuorCore/tasks/TaskMerge.hpp"

namespace quor {
namespace {

// Tasks in one letter each: "A" is the task with id A titled "A"; "A+" the same task ticked off,
// "A*" renamed. A list in a string: "A B+ C*".
ProjectTask task(const std::string& shown) {
  const std::string id = shown.substr(0, 1);
  ProjectTask made{id, "/p/web", "web", id, "", Timestamp{700000000.0}, std::nullopt};
  if (shown.find('+') != std::string::npos) made.doneAt = Timestamp{700000100.0};
  if (shown.find('*') != std::string::npos) made.title = id + " renamed";
  if (shown.find('#') != std::string::npos) made.title = id + " renamed elsewhere";
  return made;
}

std::vector<ProjectTask> tasks(const std::string& shown) {
  std::vector<ProjectTask> list;
  for (std::size_t start = 0; start < shown.size();) {
    const auto end = std::min(shown.find(' ', start), shown.size());
    if (end > start) list.push_back(task(shown.substr(start, end - start)));
    start = end + 1;
  }
  return list;
}

std::string shown(const std::vector<ProjectTask>& list) {
  std::string text;
  for (const auto& item : list) {
    if (!text.empty()) text += " ";
    text += item.id + (item.isDone() ? "+" : "") + (item.title.ends_with("elsewhere") ? "#" : item.title != item.id ? "*" : "");
  }
  return text;
}

std::string shownIDs(const std::vector<std::string>& ids) {
  std::string text;
  for (const auto& id : ids) text += (text.empty() ? "" : " ") + id;
  return text;
}

// Both sides start from the same file (the base); each changes it; the join keeps both sides'
// work by id, and tells which of it is the other side's, to be made in the list in memory too.
TEST(TaskMerge, JoinsBothSidesTaskByTask) {
  struct Case {
    std::string name;
    std::string base, ours, theirs;
    std::string joined;
    std::string theirsAdded, theirsChanged, theirsDeleted;
    bool clashed;
  };
  const std::vector<Case> cases = {
      {"each side added one", "A", "A B", "A C", "A B C", "C", "", "", false},
      {"they deleted one we left", "A B", "A B", "A", "A", "", "", "B", false},
      {"we deleted one they left", "A B", "A", "A B", "A", "", "", "", false},
      {"both deleted the same", "A B", "A", "A", "A", "", "", "", false},
      {"they ticked one off", "A B", "A B", "A B+", "A B+", "", "B+", "", false},
      {"we renamed one, they ticked another", "A B", "A* B", "A B+", "A* B+", "", "B+", "", false},
      {"both made the same change", "A", "A+", "A+", "A+", "", "", "", false},
      {"both changed one differently", "A", "A*", "A#", "A*", "", "", "", true},
      {"we changed one they deleted", "A B", "A B*", "A", "A B*", "", "", "", true},
      {"they changed one we deleted", "A B", "A", "A B+", "A", "", "", "", true},
      {"no shared file: everything is added", "", "A", "B", "A B", "B", "", "", false},
      {"their order of new tasks is kept", "A", "A", "C A D", "A C D", "C D", "", "", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto ours = tasks(c.ours);
    const auto merge = TaskMerge::of(TaskMerge::Base(tasks(c.base)), ours, tasks(c.theirs));
    EXPECT_EQ(shown(merge.tasks), c.joined);
    EXPECT_EQ(shown(merge.theirs.added), c.theirsAdded);
    EXPECT_EQ(shown(merge.theirs.changed), c.theirsChanged);
    EXPECT_EQ(shownIDs(merge.theirs.deleted), c.theirsDeleted);
    EXPECT_EQ(merge.clashed, c.clashed);
    // Their changes made in our list, once or twice, give the joined list.
    auto applied = ours;
    merge.theirs.applyTo(applied);
    EXPECT_EQ(shown(applied), c.joined);
    merge.theirs.applyTo(applied);
    EXPECT_EQ(shown(applied), c.joined);
  }
}

// Their file read in part (a record broken by a hand edit) goes aside whole; a task missing from
// what could be read may be the broken one, so it is never taken as deleted.
TEST(TaskMerge, ATaskMissingFromAFileReadInPartIsNotTakenAsDeleted) {
  const auto base = TaskMerge::Base(tasks("A B"));
  const auto merge = TaskMerge::of(base, tasks("A B"), tasks("A C"), false);
  EXPECT_EQ(shown(merge.tasks), "A B C");
  EXPECT_TRUE(merge.theirs.deleted.empty());
  EXPECT_FALSE(merge.clashed);
}

// Every field of a task is part of what the base remembers of it.
TEST(TaskMerge, TheBaseTellsAnyChangeOfATaskFromNone) {
  const ProjectTask original = task("A");
  const TaskMerge::Base base({original});
  EXPECT_EQ(base.contentOf("A"), TaskMerge::Base::contentKey(original));
  EXPECT_FALSE(base.contentOf("B"));
  std::vector<ProjectTask> changed(6, original);
  changed[0].projectID = "/p/shop";
  changed[1].projectName = "shop";
  changed[2].title = "B";
  changed[3].notes = "more";
  changed[4].createdAt = Timestamp{700000000.5};
  changed[5].doneAt = Timestamp{0};
  for (const auto& other : changed) EXPECT_NE(TaskMerge::Base::contentKey(other), *base.contentOf("A"));
}

}  // namespace
}  // namespace quor
