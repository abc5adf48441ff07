#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <set>

#include "QuorKit/Uuid.hpp"
#include "QuorCore/tasks/TaskStore.hpp"
#include "Support/MainLoopWait.hpp"
#include "Support/TestEnvironment.hpp"

namespace quor {
namespace {

using nlohmann::json;

const char* const idA = "0F8E2C1A-3B4D-4E5F-8A9B-0C1D2E3F4A5B";
const char* const idB = "1A2B3C4D-5E6F-4A8B-9C0D-1E2F3A4B5C6D";

json record(const std::string& id, const std::string& title) {
  return {{"id", id},       {"projectID", "/p/web"}, {"projectName", "web"},
          {"title", title}, {"notes", ""},           {"createdAt", 700000000.25}};
}

// The file as the store left it, once its writes have ended.
json fileJSON(TaskStore& store) {
  store.finishWrites();
  return json::parse(test::readFile(store.fileURL()));
}

// The files beside the store whose names begin so: "tasks.json.unreadable-", "tasks.json.other-".
std::vector<std::filesystem::path> filesBeside(const std::filesystem::path& folder, const std::string& start) {
  std::vector<std::filesystem::path> found;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    if (entry.path().filename().string().starts_with(start)) found.push_back(entry.path());
  return found;
}

std::vector<std::filesystem::path> asideFiles(const std::filesystem::path& folder) {
  return filesBeside(folder, "tasks.json.unreadable-");
}

TEST(TaskStore, MissingFileStartsEmptyAndFirstAddCreatesFolderAndFile) {
  test::TempDir dir;
  const auto path = dir / "support" / "deeper" / "tasks.json";
  TaskStore store(path);
  EXPECT_TRUE(store.tasks().empty());
  EXPECT_FALSE(std::filesystem::exists(path));

  const auto before = Timestamp::now();
  auto task = store.add("  Ship it  ", "", "/p/web", "web");
  EXPECT_EQ(task.title, "  Ship it  ");
  EXPECT_EQ(task.id.size(), 36u);
  EXPECT_EQ(task.id, Uuid::canonical(task.id).value_or(""));  // upper case
  EXPECT_GE(task.createdAt, before);
  EXPECT_FALSE(task.isDone());

  auto written = fileJSON(store);
  ASSERT_EQ(written.size(), 1u);
  EXPECT_EQ(written[0]["title"], "  Ship it  ");
  EXPECT_FALSE(written[0].contains("doneAt"));
  EXPECT_EQ(TaskStore(path).tasks(), store.tasks());
}

TEST(TaskStore, DatesAreSecondsSince2001AndRoundTripExactly) {
  test::TempDir dir;
  auto task = record(idA, "Dates");
  task["createdAt"] = 724509845.123456789;
  task["doneAt"] = 724596245.5;
  const auto path = dir.write("tasks.json", json::array({task}).dump());
  TaskStore store(path);
  ASSERT_EQ(store.tasks().size(), 1u);
  EXPECT_DOUBLE_EQ(store.tasks()[0].createdAt.unixSeconds(), 724509845.123456789 + 978307200.0);

  store.rename(idA, "Dates", "");
  auto written = fileJSON(store)[0];
  EXPECT_EQ(written["createdAt"].get<double>(), 724509845.123456789);
  EXPECT_EQ(written["doneAt"].get<double>(), 724596245.5);
  // 2001-01-01 00:00:00 UTC is the zero of the file's dates.
  EXPECT_EQ(Timestamp::fromUnixSeconds(978307200.0).secondsSinceReferenceDate, 0.0);
}

TEST(TaskStore, ReadsLenientlyAndWritesTheCanonicalForm) {
  test::TempDir dir;
  auto lowerID = record("0f8e2c1a-3b4d-4e5f-8a9b-0c1d2e3f4a5b", "lower case id");
  auto nullDone = record(idB, "null doneAt");
  nullDone["doneAt"] = nullptr;
  auto newer = record("2A2B3C4D-5E6F-4A8B-9C0D-1E2F3A4B5C6D", "from a newer version");
  newer["priority"] = "high";
  newer["tags"] = json::array({"a"});
  const auto path = dir.write("tasks.json", json::array({lowerID, nullDone, newer}).dump());

  TaskStore store(path);
  ASSERT_EQ(store.tasks().size(), 3u);
  EXPECT_EQ(store.tasks()[0].id, idA);
  EXPECT_FALSE(store.tasks()[1].isDone());

  store.add("new", "", "/p/web", "web");
  auto written = fileJSON(store);
  ASSERT_EQ(written.size(), 4u);
  EXPECT_EQ(written[0]["id"], idA);
  EXPECT_FALSE(written[1].contains("doneAt"));
  EXPECT_FALSE(written[2].contains("priority"));
  EXPECT_EQ(written[2]["title"], "from a newer version");
  EXPECT_TRUE(asideFiles(dir.path()).empty()) << "a readable file is not moved aside";
}

TEST(TaskStore, OneBrokenRecordKeepsTheOthersAndTheFileIsKeptAside) {
  struct Case {
    std::string name;
    json broken;
  };
  auto noTitle = record(idB, "x");
  noTitle.erase("title");
  auto badID = record("not-a-uuid", "x");
  auto textDate = record(idB, "x");
  textDate["createdAt"] = "yesterday";
  auto boolDone = record(idB, "x");
  boolDone["doneAt"] = true;
  const std::vector<Case> cases{{"missing title", noTitle},
                                {"id not a UUID", badID},
                                {"date as text", textDate},
                                {"doneAt as boolean", boolDone},
                                {"record not an object", json::array({1, 2})}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    test::TempDir dir;
    const std::string original = json::array({record(idA, "good"), c.broken}).dump();
    const auto path = dir.write("tasks.json", original);

    TaskStore store(path);
    ASSERT_EQ(store.tasks().size(), 1u);
    EXPECT_EQ(store.tasks()[0].title, "good");
    EXPECT_EQ(test::readFile(path), original) << "loading never changes the file";

    store.add("next", "", "/p/web", "web");
    store.finishWrites();
    auto aside = asideFiles(dir.path());
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(test::readFile(aside[0]), original);
    EXPECT_EQ(fileJSON(store).size(), 2u);

    store.add("again", "", "/p/web", "web");
    store.finishWrites();
    EXPECT_EQ(asideFiles(dir.path()).size(), 1u) << "moved aside once, before the first write";
  }
}

TEST(TaskStore, UnreadableWholeFilesStartEmptyAndAreKept) {
  for (const std::string content : {"", "not json", "{\"id\": 1}", "[1, 2"}) {
    SCOPED_TRACE(content);
    test::TempDir dir;
    const auto path = dir.write("tasks.json", content);
    TaskStore store(path);
    EXPECT_TRUE(store.tasks().empty());
    store.add("t", "", "/p", "p");
    store.finishWrites();
    auto aside = asideFiles(dir.path());
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(test::readFile(aside[0]), content);
  }
}

TEST(TaskStore, OperationsFollowTheFirstMatchingIdAndSaveAsDocumented) {
  test::TempDir dir;
  const auto path = dir.write("tasks.json", json::array({record(idA, "first"), record(idA, "twin"),
                                                         record(idB, "other")}).dump());
  TaskStore store(path);
  store.finishWrites();
  const std::string untouched = test::readFile(path);

  const auto unknown = "3A2B3C4D-5E6F-4A8B-9C0D-1E2F3A4B5C6D";
  store.setDone(unknown, true);
  store.rename(unknown, "x", "y");
  store.finishWrites();
  EXPECT_EQ(test::readFile(path), untouched) << "unknown ids write nothing";

  store.setDone(idA, true, Timestamp{100});
  store.setDone(idA, true, Timestamp{200});
  store.rename(idA, "renamed", "notes");
  EXPECT_EQ(store.tasks()[0].doneAt, Timestamp{200});
  EXPECT_EQ(store.tasks()[0].title, "renamed");
  EXPECT_EQ(store.tasks()[1].title, "twin");
  EXPECT_FALSE(store.tasks()[1].isDone());

  store.setDone(idA, false);
  EXPECT_FALSE(store.tasks()[0].isDone());

  store.finishWrites();
  std::filesystem::remove(path);
  store.deleteTask(unknown);
  EXPECT_EQ(fileJSON(store).size(), 3u) << "delete saves even when nothing went";
  store.deleteTask(idA);
  ASSERT_EQ(store.tasks().size(), 2u) << "the twin has an id of its own";
  EXPECT_EQ(store.tasks()[0].title, "twin");
  EXPECT_EQ(store.tasks()[1].id, idB);
  store.finishWrites();
  EXPECT_EQ(TaskStore(path).tasks(), store.tasks());
}

// Four open tasks, three of them under one id (one written in lower case): every task is kept,
// the first keeps the id, the others get ids of their own at once, so the count and the list
// agree and ticking one ticks only that one.
TEST(TaskStore, TasksSharingAnIdAreAllKeptEachWithAnIdOfItsOwn) {
  test::TempDir dir;
  std::string lowerA = idA;
  std::ranges::transform(lowerA, lowerA.begin(), [](unsigned char c) { return std::tolower(c); });
  const auto path = dir.write("tasks.json", json::array({record(idA, "one"), record(idB, "two"),
                                                         record(lowerA, "three"), record(idA, "four")}).dump());
  TaskStore store(path);
  ASSERT_EQ(store.tasks().size(), 4u);
  EXPECT_EQ(store.openCount(), 4u);
  std::vector<std::string> titles, ids;
  for (const auto& task : store.tasks()) {
    titles.push_back(task.title);
    ids.push_back(task.id);
  }
  EXPECT_EQ(titles, (std::vector<std::string>{"one", "two", "three", "four"}));
  EXPECT_EQ(ids[0], idA);
  EXPECT_EQ(ids[1], idB);
  EXPECT_EQ(std::set<std::string>(ids.begin(), ids.end()).size(), 4u);
  for (const auto& id : ids) EXPECT_EQ(Uuid::canonical(id), id);

  // Written back at once: the next start reads the same ids.
  store.finishWrites();
  EXPECT_EQ(TaskStore(path).tasks(), store.tasks());

  store.setDone(ids[2], true);
  EXPECT_EQ(store.openCount(), 3u);
  EXPECT_FALSE(store.tasks()[0].isDone());
  EXPECT_FALSE(store.tasks()[3].isDone());
}

TEST(TaskStore, CountsFiltersAndRecentlyDone) {
  test::TempDir dir;
  TaskStore store(dir / "tasks.json");
  std::vector<std::string> ids;
  for (int i = 0; i < 9; ++i) ids.push_back(store.add("t" + std::to_string(i), "", i % 2 ? "/p/a" : "/p/b", "x").id);
  // Seven done: t0..t6 at moments 10, 60, 30, 60, 50, 20, 40; t7 and t8 open.
  const double moments[] = {10, 60, 30, 60, 50, 20, 40};
  for (int i = 0; i < 7; ++i) store.setDone(ids[i], true, Timestamp{moments[i]});

  EXPECT_EQ(store.openCount(), 2u);
  EXPECT_EQ(store.tasks("/p/a").size(), 4u);
  EXPECT_EQ(store.tasks("/P/A").size(), 0u);

  std::vector<std::string> titles;
  for (const auto& task : store.recentlyDone(5)) titles.push_back(task.title);
  EXPECT_EQ(titles, (std::vector<std::string>{"t1", "t3", "t4", "t6", "t2"}));
  EXPECT_TRUE(store.recentlyDone(0).empty());
  EXPECT_EQ(store.recentlyDone(100).size(), 7u);
}

TEST(TaskStore, ProbePrintsWhatASaveWouldWrite) {
  test::TempDir dir;
  auto done = record(idA, "done");
  done["doneAt"] = 700000100.5;
  done["extra"] = 1;
  const auto path = dir.write("tasks.json", json::array({done, record(idB, "open")}).dump(4));
  const auto printed = test::shellOutput(std::string(QUOR_PROBE_PATH) + " tasks " + path.string());
  EXPECT_EQ(json::parse(printed),
            json::parse("[{\"id\":\"0F8E2C1A-3B4D-4E5F-8A9B-0C1D2E3F4A5B\",\"projectID\":\"/p/web\",\"projectName\":\"web\","
                        "\"title\":\"done\",\"notes\":\"\",\"createdAt\":700000000.25,\"doneAt\":700000100.5},"
                        "{\"id\":\"1A2B3C4D-5E6F-4A8B-9C0D-1E2F3A4B5C6D\",\"projectID\":\"/p/web\",\"projectName\":\"web\","
                        "\"title\":\"open\",\"notes\":\"\",\"createdAt\":700000000.25}]"));
  // Exactly the bytes a save writes: a change and its undo rewrite the file.
  TaskStore store(path);
  store.setDone(store.tasks()[1].id, true);
  store.setDone(store.tasks()[1].id, false);
  store.finishWrites();
  EXPECT_EQ(printed, test::readFile(path));
}

// A folder named in another encoding: its name is shown with U+FFFD, but its id names the
// folder, so it keeps every byte (as a file URL) and the task keeps its project after a restart.
TEST(TaskStore, ATaskOfAFolderWhoseNameIsNotUTF8KeepsItsProject) {
  test::TempDir dir;
  TaskStore store(dir / "tasks.json");
  store.add("title", "", "/p/caf\xE9", "caf\xE9");
  store.add("plain", "", "/p/plain", "plain");
  const auto written = fileJSON(store);
  EXPECT_EQ(written[0]["projectID"], "file:///p/caf%E9");
  EXPECT_EQ(written[1]["projectID"], "/p/plain") << "ids that are text stay as they were";
  TaskStore reread(dir / "tasks.json");
  ASSERT_EQ(reread.tasks().size(), 2u);
  EXPECT_EQ(reread.tasks()[0].projectID, "/p/caf\xE9");
  EXPECT_EQ(reread.tasks()[0].projectName, "caf\uFFFD");
  EXPECT_EQ(reread.tasks("/p/caf\xE9").size(), 1u);
  EXPECT_EQ(reread.tasks()[1].projectID, "/p/plain");
}

std::vector<std::string> titlesOf(const json& records) {
  std::vector<std::string> titles;
  for (const auto& record : records) titles.push_back(record["title"].get<std::string>() + (record.contains("doneAt") ? "+" : ""));
  return titles;
}

std::vector<std::string> titlesOf(const std::vector<ProjectTask>& tasks) {
  std::vector<std::string> titles;
  for (const auto& task : tasks) titles.push_back(task.title + (task.isDone() ? "+" : ""));
  return titles;
}

// Writes the file as another program does: over the bytes where they stand, or as a new file
// put in its place (a sync tool, an editor that saves through a temporary file).
void writeAsAnotherProgram(const std::filesystem::path& path, const std::string& bytes, bool inPlace) {
  if (inPlace) {
    std::ofstream(path, std::ios::trunc) << bytes;
    return;
  }
  const auto temporary = path.string() + ".sync";
  std::ofstream(temporary) << bytes;
  std::filesystem::rename(temporary, path);
}

// Another program (a hand edit, a sync tool, a second Brantic) changes tasks.json while the
// store runs: it adds a task, ticks one off, renames one and deletes one. The store's next write
// keeps that work and its own, by id, and its list shows theirs once the main loop has run.
TEST(TaskStore, WhatAnotherProgramWroteIsJoinedToTheNextWrite) {
  const char* const idC = "2C2B3C4D-5E6F-4A8B-9C0D-1E2F3A4B5C6D";
  const char* const idD = "3D2B3C4D-5E6F-4A8B-9C0D-1E2F3A4B5C6D";
  const char* const idHand = "4E2B3C4D-5E6F-4A8B-9C0D-1E2F3A4B5C6D";
  for (const bool inPlace : {true, false}) {
    SCOPED_TRACE(inPlace ? "written in place" : "a new file put in its place");
    test::TempDir dir;
    const auto path = dir.write("tasks.json", json::array({record(idA, "UI-one"), record(idB, "Tick me"),
                                                           record(idC, "Name me"), record(idD, "Drop me")}).dump());
    TaskStore store(path);
    store.rename(idA, "UI-one, renamed here", "");
    store.finishWrites();

    auto ticked = record(idB, "Tick me");
    ticked["doneAt"] = 700000100.0;
    writeAsAnotherProgram(path,
                          json::array({record(idA, "UI-one, renamed here"), ticked, record(idC, "Named there"),
                                       record(idHand, "HAND")}).dump(2),
                          inPlace);
    store.add("UI-two", "", "/p/web", "web");

    const std::vector<std::string> joined{"UI-one, renamed here", "Tick me+", "Named there", "UI-two", "HAND"};
    EXPECT_EQ(titlesOf(fileJSON(store)), joined);
    ASSERT_TRUE(test::eventually([&] { return titlesOf(store.tasks()) == joined; })) << titlesOf(store.tasks()).size();
    EXPECT_EQ(store.openCount(), 4u);
    EXPECT_FALSE(std::filesystem::exists(path.string() + ".sync"));

    // Their work is ours now: the next write, with the file unchanged, keeps it.
    store.deleteTask(idHand);
    EXPECT_EQ(titlesOf(fileJSON(store)), std::vector<std::string>(joined.begin(), joined.end() - 1));
  }
}

// Where both changed one task differently, ours stays, and their file, kept whole beside the
// store and as private as it, holds theirs; where it went is told from the main loop.
TEST(TaskStore, AClashKeepsOursAndTheirFileBeside) {
  test::TempDir dir;
  const auto path = dir.write("tasks.json", json::array({record(idA, "Shared"), record(idB, "Quiet")}).dump());
  std::filesystem::permissions(path, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  TaskStore store(path);
  std::vector<std::filesystem::path> told;
  store.signalKeptBeside().connect([&](const std::filesystem::path& kept) { told.push_back(kept); });
  const std::string theirs = json::array({record(idA, "Renamed there"), record(idB, "Quiet")}).dump();
  writeAsAnotherProgram(path, theirs, true);
  store.rename(idA, "Renamed here", "");

  EXPECT_EQ(titlesOf(fileJSON(store)), (std::vector<std::string>{"Renamed here", "Quiet"}));
  const auto kept = filesBeside(dir.path(), "tasks.json.other-");
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_EQ(test::readFile(kept[0]), theirs);
  EXPECT_EQ(std::filesystem::status(kept[0]).permissions(), std::filesystem::status(path).permissions());
  ASSERT_TRUE(test::eventually([&] { return !told.empty(); }));
  EXPECT_EQ(told, kept);
}

// Ten programs over one support folder (ten probes running the whole model) each add a task at
// once to a file long enough that their writes overlap: each looks, joins and writes in its own
// turn, so every task is kept, the earlier ones too, and nothing clashed to be kept beside.
TEST(TaskStore, TenProgramsAddingATaskAtOnceKeepEveryTask) {
  test::TempDir dir;
  const auto project = dir.write("projects/web/Procfile", "web: sleep 600\n").parent_path();
  json earlier = json::array();
  std::multiset<std::string> expected;
  for (int index = 0; index < 20000; ++index) {
    earlier.push_back(record(Uuid::random(), "Earlier " + std::to_string(index)));
    expected.insert("Earlier " + std::to_string(index));
  }
  const auto support = dir.write("support/tasks.json", earlier.dump()).parent_path();
  std::string line;
  for (int program = 0; program < 10; ++program) {
    const auto title = "Added by " + std::to_string(program);
    expected.insert(title);
    line += "QuorSupportDir='" + support.string() + "' '" + QUOR_PROBE_PATH + "' model --scan-root '" +
            project.parent_path().string() + "' --task-add '" + project.string() + "' '" + title +
            "' --wait-ms 0 >/dev/null & ";
  }
  test::shellOutput(line + "wait");
  const auto titles = titlesOf(json::parse(test::readFile(support / "tasks.json")));
  const std::multiset<std::string> kept(titles.begin(), titles.end());
  std::vector<std::string> lost, extra;
  std::ranges::set_difference(expected, kept, std::back_inserter(lost));
  std::ranges::set_difference(kept, expected, std::back_inserter(extra));
  EXPECT_EQ(lost, std::vector<std::string>{});
  EXPECT_EQ(extra, std::vector<std::string>{});
  EXPECT_TRUE(filesBeside(support, "tasks.json.").empty());
}

TEST(TaskStore, DefaultFileIsInTheSupportFolder) {
  EXPECT_EQ(TaskStore::defaultURL(), test::testRoot() / "support" / "tasks.json");
}

}  // namespace
}  // namespace quor
