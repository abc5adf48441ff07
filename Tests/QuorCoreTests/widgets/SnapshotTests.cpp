/*
 * Checks how a WidgetSnapshot is turned into JSON and read back, by way of a string, a file in a
 * folder, and a probe program run from the shell. Many of the tests start from the snapshot that
 * sample() builds, change its JSON or its fields, and compare whole snapshots, so damage that
 * spreads from one list to another shows too. Two ways of reading are held apart: read() and
 * decoded() give up only the part that is bad, while readForWidgets() answers with the empty
 * snapshot as soon as a key is absent.
 */
#include <gtest/gtest.h>

#include "QuorKit/HomeFolder.hpp"
#include "QuorCore/widgets/SharedContainer.hpp"
#include "Support/TestEnvironment.hpp"

namespace quor {
namespace {

using Json = nlohmann::json;
using Running = WidgetSnapshot::Running;
using Pinned = WidgetSnapshot::PinnedProject;
using Task = WidgetSnapshot::TaskSummary;

// Tests reach into this by index: running[0] has a port and running[1] has none, and tasks[1] is
// the done one. No list is empty and the count isn't 0, so losing any of the four always shows as
// a difference.
WidgetSnapshot sample() {
  return WidgetSnapshot{{{"shop", ServiceKind::frontend, 5173}, {"shop", ServiceKind::backend, std::nullopt}},
                        {{"/p/shop", "shop"}, {"/p/blog", "blog"}},
                        {{"Ship it", "shop", false}, {"Write post", "blog", true}},
                        1};
}

// Parsed from the encoder's own output, so an edit starts from the key names and shapes that
// encoded() really writes.
Json sampleJSON() { return Json::parse(sample().encoded()); }

TEST(WidgetSnapshotFile, AMissingOrMalformedFileReadsAsTheEmptySnapshot) {
  test::TempDir dir;
  // Nothing has been written yet, so this is the missing file.
  EXPECT_EQ(SharedContainer::read(dir.path()), WidgetSnapshot{});
  // Three of these are sound JSON of the wrong shape or without keys, and three don't parse at
  // all, the last being cut off in the middle. None may throw out of read().
  for (const char* text : {"[1, 2]", "", "not json", "{}", "null", "{\"running\": "}) {
    dir.write(std::string(SharedContainer::fileName), text);
    EXPECT_EQ(SharedContainer::read(dir.path()), WidgetSnapshot{}) << text;
  }
}

// Each case makes one edit to the JSON and the matching change to the expected struct. With "port
// out of range", running[0] gets 70000, above the 65535 a port can reach, so the good second row
// goes too, while pinned, tasks and the count stay as in the sample.
TEST(WidgetSnapshotFile, EachKeyDecodesOnItsOwnAndOneBadRowEmptiesItsList) {
  struct Case {
    const char* name;
    std::function<void(Json&)> edit;
    std::function<void(WidgetSnapshot&)> expect;
  };
  // Null is not treated alike everywhere: a null port means no port and keeps its row, while a
  // null count reads as 0. For numbers the value decides, not the notation: 7.0 gives 7, but 2.5
  // gives 0.
  const std::vector<Case> cases{
      {"unknown kind", [](Json& j) { j["running"][1]["kind"] = "web"; }, [](WidgetSnapshot& s) { s.running.clear(); }},
      {"kind in capitals", [](Json& j) { j["running"][0]["kind"] = "Frontend"; },
       [](WidgetSnapshot& s) { s.running.clear(); }},
      {"port as text", [](Json& j) { j["running"][0]["port"] = "5173"; }, [](WidgetSnapshot& s) { s.running.clear(); }},
      {"port out of range", [](Json& j) { j["running"][0]["port"] = 70000; },
       [](WidgetSnapshot& s) { s.running.clear(); }},
      {"port null", [](Json& j) { j["running"][0]["port"] = nullptr; },
       [](WidgetSnapshot& s) { s.running[0].port.reset(); }},
      {"pinned row without a name", [](Json& j) { j["pinned"][1].erase("name"); },
       [](WidgetSnapshot& s) { s.pinned.clear(); }},
      {"task done as text", [](Json& j) { j["tasks"][0]["done"] = "no"; }, [](WidgetSnapshot& s) { s.tasks.clear(); }},
      {"a row that is no object", [](Json& j) { j["tasks"].push_back(3); }, [](WidgetSnapshot& s) { s.tasks.clear(); }},
      {"count as text", [](Json& j) { j["openTaskCount"] = "4"; }, [](WidgetSnapshot& s) { s.openTaskCount = 0; }},
      {"count null", [](Json& j) { j["openTaskCount"] = nullptr; }, [](WidgetSnapshot& s) { s.openTaskCount = 0; }},
      {"count fractional", [](Json& j) { j["openTaskCount"] = 2.5; }, [](WidgetSnapshot& s) { s.openTaskCount = 0; }},
      {"count whole in float form", [](Json& j) { j["openTaskCount"] = 7.0; },
       [](WidgetSnapshot& s) { s.openTaskCount = 7; }},
      // A count below zero counts nothing.
      {"count below zero", [](Json& j) { j["openTaskCount"] = -1; }, [](WidgetSnapshot& s) { s.openTaskCount = 0; }},
      {"count at the least 64 bits hold",
       [](Json& j) { j["openTaskCount"] = Json::parse("-9223372036854775808"); },
       [](WidgetSnapshot& s) { s.openTaskCount = 0; }},
      {"list as an object", [](Json& j) { j["pinned"] = Json::object(); }, [](WidgetSnapshot& s) { s.pinned.clear(); }},
      {"list missing", [](Json& j) { j.erase("running"); }, [](WidgetSnapshot& s) { s.running.clear(); }},
      {"extra keys everywhere",
       [](Json& j) {
         // Unknown keys, at the top or inside a row, must change nothing, so the expected snapshot
         // is left as it is.
         j["version"] = 2;
         j["running"][0]["pid"] = 12;
         j["tasks"][1]["id"] = "x";
       },
       [](WidgetSnapshot&) {}},
  };
  // Both sides are built afresh in every round, so one case's edit can't reach the next.
  for (const auto& c : cases) {
    Json json = sampleJSON();
    c.edit(json);
    WidgetSnapshot expected = sample();
    c.expect(expected);
    EXPECT_EQ(WidgetSnapshot::decoded(json.dump()), expected) << c.name;
  }
}

TEST(WidgetSnapshotFile, WritingAndReadingBackKeepsEveryRowInOrder) {
  test::TempDir dir;
  // None of these three levels exists yet, so write() has to create the whole chain.
  const auto folder = dir / "a/b/support";
  SharedContainer::write(sample(), folder);
  EXPECT_EQ(SharedContainer::read(folder), sample());

  const std::string text = test::readFile(folder / std::string(SharedContainer::fileName));
  EXPECT_EQ(text.find('\n'), std::string::npos);
  const Json json = Json::parse(text);
  // Json objects compare by content, whatever the order of their keys, but an extra key makes them
  // unequal. The next check thus proves that a row without a port has no "port" key at all, not
  // even a null one.
  EXPECT_EQ(json["running"][0], (Json{{"projectName", "shop"}, {"kind", "frontend"}, {"port", 5173}}));
  EXPECT_EQ(json["running"][1], (Json{{"projectName", "shop"}, {"kind", "backend"}}));
  EXPECT_EQ(json["tasks"][1], (Json{{"title", "Write post"}, {"projectName", "blog"}, {"done", true}}));

  // All four keys are written even when there is nothing to say. Leaving one out would make
  // readForWidgets() take the file for no snapshot.
  const std::string empty = WidgetSnapshot{}.encoded();
  EXPECT_EQ(Json::parse(empty), (Json{{"running", Json::array()}, {"pinned", Json::array()},
                                      {"tasks", Json::array()}, {"openTaskCount", 0}}));
}

TEST(WidgetSnapshotFile, TheWidgetsTakeAFileThatLacksAKeyForNoSnapshot) {
  test::TempDir dir;
  const auto file = dir / std::string(SharedContainer::fileName);
  dir.write(std::string(SharedContainer::fileName), sample().encoded());
  // The complete file is read first, which shows that the empty answers below come from the erased
  // key and not from a reading that always fails.
  EXPECT_EQ(SharedContainer::readForWidgets(dir.path()), sample());
  for (const char* key : {"running", "pinned", "tasks", "openTaskCount"}) {
    Json json = sampleJSON();
    json.erase(key);
    dir.write(std::string(SharedContainer::fileName), json.dump());
    EXPECT_EQ(SharedContainer::readForWidgets(dir.path()), WidgetSnapshot{}) << key;
    // The lenient reading keeps the other keys.
    EXPECT_NE(SharedContainer::read(dir.path()), WidgetSnapshot{}) << key;
  }
  // The last round left a file without "openTaskCount", which reads as empty anyway. It has to go
  // for the next line to test a missing file.
  std::filesystem::remove(file);
  EXPECT_EQ(SharedContainer::readForWidgets(dir.path()), WidgetSnapshot{});
}

TEST(WidgetSnapshotFile, AServiceNameAndARunningPinAreWrittenOnlyWhenThereAndReadBack) {
  WidgetSnapshot snapshot = sample();
  // The fourth value is the service. With no port given, the row must be written with neither a
  // "port" key nor a null in its place.
  snapshot.running.push_back({"vote", ServiceKind::docker, std::nullopt, "worker"});
  snapshot.pinned[0].isRunning = true;
  const Json json = Json::parse(snapshot.encoded());
  EXPECT_EQ(json["running"][2], (Json{{"projectName", "vote"}, {"kind", "docker"}, {"service", "worker"}}));
  EXPECT_EQ(json["running"][0].contains("service"), false);
  EXPECT_EQ(json["pinned"][0], (Json{{"id", "/p/shop"}, {"name", "shop"}, {"running", true}}));
  // A pin that isn't running gets no "running" key instead of a false one, and the round trip
  // below shows that the absent key reads back as false.
  EXPECT_EQ(json["pinned"][1], (Json{{"id", "/p/blog"}, {"name", "blog"}}));
  EXPECT_EQ(WidgetSnapshot::decoded(snapshot.encoded()), snapshot);
}

// A pin's id becomes the link a launch cell opens: a folder named in another encoding must
// still name its project, as the pins in the settings do.
TEST(WidgetSnapshotFile, APinnedProjectWhoseFolderNameIsNotUtf8KeepsItsIdByteForByte) {
  test::TempDir dir;
  WidgetSnapshot snapshot = sample();
  // The byte E9 followed by "-" is not valid UTF-8, and nlohmann's dump() throws on such a string
  // by default, so the id can't simply be handed to it as it is. The "-" also ends the hex escape,
  // which would swallow any hex digit after it.
  snapshot.pinned[0].id = "/p/caf\xE9-app";
  SharedContainer::write(snapshot, dir.path());
  EXPECT_EQ(SharedContainer::readForWidgets(dir.path()), snapshot);
}

TEST(WidgetSnapshotFile, WritingWhereNothingCanBeWrittenLeavesNoFileAndRaisesNothing) {
  test::TempDir dir;
  // A plain file stands where a parent folder would be needed, so creating the folder fails
  // whatever rights the tests run with.
  const auto blocker = dir.write("blocker", "x");
  // An exception escaping from here would fail the test, which is how "raises nothing" is checked.
  SharedContainer::write(sample(), blocker / "support");
  EXPECT_FALSE(std::filesystem::exists(blocker / "support"));
  EXPECT_EQ(SharedContainer::read(blocker / "support"), WidgetSnapshot{});
}

TEST(WidgetSnapshotFile, TheDefaultFolderIsTheSupportFolder) {
  EXPECT_EQ(SharedContainer::defaultDirectory(), supportFolder());
  // Ties the default to the test root, so a write to the default folder during a test run lands
  // there.
  EXPECT_EQ(SharedContainer::defaultDirectory(), test::testRoot() / "support");
}

TEST(WidgetSnapshotProbe, PrintsTheFileReEncoded) {
  test::TempDir dir;
  Json json = sampleJSON();
  json["running"][0]["port"] = nullptr;
  json["openTaskCount"] = "x";
  // Written with indentation, while encoded() gives a single line, so the probe can't pass by
  // echoing the file. The null port and the text count must also come out as the lenient reading
  // has them: no port, and 0.
  const auto file = dir.write("snapshot.json", json.dump(2));
  WidgetSnapshot expected = sample();
  expected.running[0].port.reset();
  expected.openTaskCount = 0;
  const std::string probe = std::string(QUOR_PROBE_PATH) + " snapshot ";
  // The probe is given the path of the file itself, not of its folder, and ends its output with
  // exactly one newline.
  EXPECT_EQ(test::shellOutput(probe + "'" + file.string() + "'"), expected.encoded() + "\n");
  // A missing file is no error to the probe: it prints the empty snapshot with all its keys.
  EXPECT_EQ(test::shellOutput(probe + "'" + (dir / "missing.json").string() + "'"), WidgetSnapshot{}.encoded() + "\n");
}

}  // namespace
}  // namespace quor
