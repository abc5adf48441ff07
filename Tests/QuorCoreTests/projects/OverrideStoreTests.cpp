/*
 * Checks how typed texts become an Override and how OverrideStore keeps overrides in a JSON file.
 * The store reads its file when constructed, answers lookups from its table, and writes at each
 * set; tests therefore build a second store on the same file to see what really reached the disk.
 * Damaged files, failed writes and changes by another program must not lose entries: the old or
 * foreign text is kept in a file beside the original, which the two folder-scanning helpers find
 * by its name's prefix.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "QuorCore/projects/OverrideStore.hpp"
#include "Support/TestEnvironment.hpp"

namespace quor {
namespace {

using test::TempDir;

// An empty expected means that the texts ask for nothing beyond the default, or that the port
// typed is no port.
struct EditedCase {
  std::string command;
  std::string port;
  std::optional<Override> expected;
};

// The command the service would run without an override; typing it again, with or without space
// around it, must store nothing.
constexpr const char* kDefault = "cd '/p/web' && npm run dev";

// Each text is trimmed and judged by itself: a blank command with port 3000 gives an override with
// only the port, and "npm start" with no port one with only the command. The kind stays unset
// throughout. The number with 23 digits is refused and must not wrap round into the valid range.
TEST(OverrideEdited, TypedTextsBecomeAnOverrideOrNone) {
  const std::vector<EditedCase> cases = {
      {"  ", "3000", Override{std::nullopt, std::nullopt, 3000}},
      {kDefault, "", std::nullopt},
      {std::string(" ") + kDefault + "\n", "", std::nullopt},
      {"npm start", "", Override{std::nullopt, "npm start", std::nullopt}},
      {"\tnpm start \n", "4000", Override{std::nullopt, "npm start", 4000}},
      // Any Unicode space or line break around a command goes: a pasted no-break space too.
      {"\u00A0npm start\u2028", "", Override{std::nullopt, "npm start", std::nullopt}},
      {std::string("\u3000") + kDefault + "\u00A0\r\n", "", std::nullopt},
      {"", "+8080", Override{std::nullopt, std::nullopt, 8080}},
      {"", " 8080 ", Override{std::nullopt, std::nullopt, 8080}},
      {"", "\t8080\t", Override{std::nullopt, std::nullopt, 8080}},
      {"", "65535", Override{std::nullopt, std::nullopt, 65535}},
      {"", "1", Override{std::nullopt, std::nullopt, 1}},
      // Not ports: outside 1...65535, not a whole number, or ending in a line break.
      {"", "-1", std::nullopt},
      {"", "0", std::nullopt},
      {"", "65536", std::nullopt},
      {"", "80a", std::nullopt},
      {"", "8 080", std::nullopt},
      {"", "++80", std::nullopt},
      {"", "99999999999999999999999", std::nullopt},
      {"", "8080\n", std::nullopt},
      {"", "", std::nullopt},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Override::edited(c.command, c.port, kDefault), c.expected)
        << "command [" << c.command << "] port [" << c.port << "]";
}

// Whatever is typed that is no port is refused, letters as much as a number out of range; only
// an empty field asks for no port.
TEST(OverrideEdited, AnyEntryThatIsNoPortIsToldApartFromAnEmptyField) {
  // Override::edited gives no port for "0" just as for an empty field, so a caller needs this
  // check to tell a mistake from a wish for no port. " 70000 " shows that the range is judged
  // after trimming, and "+0" that a valid sign doesn't rescue a zero.
  for (const char* port : {"0", "-1", "65536", " 70000 ", "+0", "99999999999999999999999", "59x", "abc", "80a",
                           "8 080", "++80", "-", "8080\n"})
    EXPECT_TRUE(Override::isUnusablePort(port)) << port;
  for (const char* port : {"", "  ", "\t", "3000", " 3000 ", "+8080", "65535", "1"})
    EXPECT_FALSE(Override::isUnusablePort(port)) << port;
}

// A folder reached by several spellings must have one key, or an override saved under one would be
// missed under another. The key is the resolved path without a slash at its end, then "|" and the
// kind.
TEST(OverrideStoreKey, ResolvesLinksAndSeparatesKinds) {
  TempDir dir;
  const auto real = dir.makeFolder("projects/shop/web");
  std::filesystem::create_directory_symlink(dir / "projects", dir / "link");
  const auto realKey = real.string() + "|frontend";
  EXPECT_EQ(OverrideStore::key(dir / "link/shop/web", ServiceKind::frontend), realKey);
  EXPECT_EQ(OverrideStore::key(real.string() + "/", ServiceKind::frontend), realKey);
  EXPECT_EQ(OverrideStore::key(real, ServiceKind::backend), real.string() + "|backend");
  // A folder that doesn't exist can't be resolved but still gets a key, with the slash at its end
  // dropped.
  EXPECT_EQ(OverrideStore::key("/no/such/folder/", ServiceKind::docker), "/no/such/folder|docker");
}

TEST(OverrideStoreFile, RoundTripsAndWritesTheFormat) {
  TempDir dir;
  // The support folder doesn't exist yet, so the first set has to create it.
  const auto file = dir / "support/overrides.json";
  {
    OverrideStore store(file);
    EXPECT_FALSE(std::filesystem::exists(file));  // nothing is written at load
    store.set(Override{std::nullopt, std::nullopt, 3000}, "/p/web|frontend");
    EXPECT_EQ(test::readFile(file), R"({"/p/web|frontend":{"port":3000}})");
    // The second entry fills all three fields, so the reload below covers the kind and the command
    // too.
    store.set(Override{ServiceKind::backend, "make run", 8000}, "/p/api|backend");
  }
  OverrideStore reloaded(file);
  EXPECT_EQ(reloaded.override("/p/web|frontend"), (Override{std::nullopt, std::nullopt, 3000}));
  EXPECT_EQ(reloaded.override("/p/api|backend"), (Override{ServiceKind::backend, "make run", 8000}));
  EXPECT_EQ(reloaded.override("/p/api|frontend"), std::nullopt);

  // Setting no override removes the entry. After the last one the file stays, holding an empty
  // table.
  reloaded.set(std::nullopt, "/p/web|frontend");
  reloaded.set(std::nullopt, "/p/api|backend");
  EXPECT_EQ(test::readFile(file), "{}");
}

TEST(OverrideStoreFile, ReadsEscapedSlashesNullsAndUnknownMembers) {
  TempDir dir;
  // The raw string sends the backslashes to the file, where JSON reads "\/" as a plain slash. A
  // null port counts as absent, and the unknown member "note" doesn't make the entry a bad one.
  const auto file = dir.write("overrides.json",
                              R"({"\/p\/web|frontend":{"command":"npm start","port":null,"note":1}})");
  OverrideStore store(file);
  EXPECT_EQ(store.override("/p/web|frontend"), (Override{std::nullopt, "npm start", std::nullopt}));
  store.set(Override{std::nullopt, std::nullopt, 5000}, "/p/other|backend");
  // A good file is written over in place: nothing is moved aside.
  for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
    EXPECT_EQ(entry.path().filename(), "overrides.json");
}

// Matches by prefix, because the rest of the name isn't known to the tests.
std::vector<std::filesystem::path> movedAside(const TempDir& dir) {
  std::vector<std::filesystem::path> result;
  for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
    if (entry.path().filename().string().starts_with("overrides.json.unreadable-"))
      result.push_back(entry.path());
  return result;
}

// Each bad value is placed beside a good entry. The good one must load, the bad one must read as
// no override, and the first write must save the original text aside before replacing it.
TEST(OverrideStoreFile, BadEntriesCostOnlyThemselvesAndTheFileIsKeptAside) {
  // Covers an unknown kind, wrong types for each field, ports that are fractional or out of range,
  // and an entry that is no object at all.
  const std::vector<std::string> badEntries = {
      R"({"kind":"web"})",       R"({"kind":3})",        R"({"port":"3000"})",
      R"({"port":3000.5})",      R"({"port":0})",        R"({"port":-1})",
      R"({"port":70000})",       R"({"command":5})",     R"("npm start")",
  };
  for (const auto& bad : badEntries) {
    SCOPED_TRACE(bad);
    TempDir dir;
    const std::string original = R"({"/p/a|frontend":)" + bad + R"(,"/p/b|backend":{"command":"x"}})";
    const auto file = dir.write("overrides.json", original);
    OverrideStore store(file);
    EXPECT_EQ(store.override("/p/a|frontend"), std::nullopt);
    EXPECT_EQ(store.override("/p/b|backend"), (Override{std::nullopt, "x", std::nullopt}));
    EXPECT_TRUE(movedAside(dir).empty());  // nothing happens before the first write

    store.set(Override{std::nullopt, std::nullopt, 4000}, "/p/c|app");
    const auto aside = movedAside(dir);
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(test::readFile(aside[0]), original);
    // The bad entry is gone from the new file and survives only in the copy kept aside.
    EXPECT_EQ(test::readFile(file), R"({"/p/b|backend":{"command":"x"},"/p/c|app":{"port":4000}})");
  }
}

TEST(OverrideStoreFile, AFileThatIsNotATableStartsEmptyAndIsKeptAside) {
  // The last two are valid JSON but not objects, so parsing alone isn't enough to accept a file.
  for (const std::string text : {"not json", "[1,2]", "\"text\""}) {
    TempDir dir;
    const auto file = dir.write("overrides.json", text);
    OverrideStore store(file);
    EXPECT_EQ(store.override("/p|app"), std::nullopt);
    store.set(Override{std::nullopt, "run", std::nullopt}, "/p|app");
    ASSERT_EQ(movedAside(dir).size(), 1u) << text;
    EXPECT_EQ(test::readFile(movedAside(dir)[0]), text);
    // A fresh store reads the entry back, which shows that the new file took the place of the
    // unusable one.
    EXPECT_EQ(OverrideStore(file).override("/p|app"), (Override{std::nullopt, "run", std::nullopt}));
  }
}

TEST(OverrideStoreFile, AFailedWriteIsPrintedAndTheTableStillChanges) {
  TempDir dir;
  // A plain file stands where the folder would have to be, so the store can neither create the
  // folder nor write in it.
  dir.write("blocker", "a file where the support folder should be");
  OverrideStore store(dir / "blocker/overrides.json");
  testing::internal::CaptureStderr();
  store.set(Override{std::nullopt, "run", std::nullopt}, "/p|app");
  EXPECT_NE(testing::internal::GetCapturedStderr().find("could not write"), std::string::npos);
  // The lookup answers from memory, so the override holds for this run although nothing was saved.
  EXPECT_EQ(store.override("/p|app"), (Override{std::nullopt, "run", std::nullopt}));
}

TEST(OverrideStoreFile, AFolderNamedInAnotherEncodingKeepsItsEntryByteForByte) {
  TempDir dir;
  const auto file = dir / "overrides.json";
  // A folder name in Latin-1 is a valid path here but no JSON text.
  const std::string latin1 = "/p/caf\xE9|frontend";
  {
    OverrideStore store(file);
    store.set(Override{std::nullopt, std::nullopt, 3000}, latin1);
    store.set(Override{std::nullopt, "run", std::nullopt}, "/p/web|frontend");
  }
  // Only the key that JSON can't hold is written as a file URL, with E9 as %E9 and "|" as %7C; the
  // other stays readable. The entries follow the order of the real keys, "/p/caf" before "/p/web",
  // and not that of the written texts.
  EXPECT_EQ(test::readFile(file), R"({"file:///p/caf%E9%7Cfrontend":{"port":3000},"/p/web|frontend":{"command":"run"}})");
  OverrideStore reloaded(file);
  EXPECT_EQ(reloaded.override(latin1), (Override{std::nullopt, std::nullopt, 3000}));
  EXPECT_EQ(reloaded.override("/p/web|frontend"), (Override{std::nullopt, "run", std::nullopt}));
}

// The command with the stray byte stays usable in memory but is left out of the file. It must not
// make the whole table unwritable, so the entry set after it still arrives.
TEST(OverrideStoreFile, ACommandJSONCannotHoldStopsNoLaterWrite) {
  TempDir dir;
  const auto file = dir / "overrides.json";
  OverrideStore store(file);
  testing::internal::CaptureStderr();
  store.set(Override{std::nullopt, "run \xE9", std::nullopt}, "/p/api|backend");
  store.set(Override{std::nullopt, "run", std::nullopt}, "/p/web|frontend");
  testing::internal::GetCapturedStderr();
  EXPECT_EQ(store.override("/p/api|backend"), (Override{std::nullopt, "run \xE9", std::nullopt}));
  EXPECT_EQ(test::readFile(file), R"({"/p/web|frontend":{"command":"run"}})");
}

// Finds the copies kept after a conflict; these have another prefix than the files moved aside as
// unreadable.
std::vector<std::filesystem::path> otherVersions(const TempDir& dir) {
  std::vector<std::filesystem::path> result;
  for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
    if (entry.path().filename().string().starts_with("overrides.json.other-")) result.push_back(entry.path());
  return result;
}

// Another program changes overrides.json while the store runs: entries it added, changed or
// deleted are joined to ours key by key at our next write, and the table follows; one both sides
// changed differently keeps ours, and their file is kept beside and told.
TEST(OverrideStoreFile, AWriteJoinsWhatAnotherProgramWroteKeyByKey) {
  TempDir dir;
  const auto file = dir.write("overrides.json", R"({"/p/a|app":{"port":1000},"/p/b|app":{"port":2000},"/p/c|app":{"port":3000}})");
  OverrideStore store(file);
  std::vector<std::filesystem::path> kept;
  store.signalKeptBeside().connect([&](const std::filesystem::path& path) { kept.push_back(path); });
  // Compared with what the store loaded, b is changed, c deleted and d added, while a is
  // untouched. Our own set adds only e, so no key is changed on both sides and nothing needs to be
  // kept beside.
  dir.write("overrides.json", R"({"/p/a|app":{"port":1000},"/p/b|app":{"port":2222},"/p/d|app":{"command":"serve"}})");
  store.set(Override{std::nullopt, "mine", std::nullopt}, "/p/e|app");
  EXPECT_EQ(test::readFile(file),
            R"({"/p/a|app":{"port":1000},"/p/b|app":{"port":2222},"/p/d|app":{"command":"serve"},"/p/e|app":{"command":"mine"}})");
  EXPECT_EQ(store.override("/p/c|app"), std::nullopt) << "they deleted it";
  EXPECT_EQ(store.override("/p/d|app"), (Override{std::nullopt, "serve", std::nullopt}));
  EXPECT_TRUE(kept.empty());
  EXPECT_TRUE(otherVersions(dir).empty());

  // This time both sides change a, starting from 1000: theirs to 11111, ours to 1234. Ours wins,
  // and their whole text is kept, not just the entry that lost.
  const std::string theirs = R"({"/p/a|app":{"port":11111},"/p/b|app":{"port":2222},"/p/d|app":{"command":"serve"},"/p/e|app":{"command":"mine"}})";
  dir.write("overrides.json", theirs);
  store.set(Override{std::nullopt, std::nullopt, 1234}, "/p/a|app");
  EXPECT_EQ(store.override("/p/a|app"), (Override{std::nullopt, std::nullopt, 1234}));
  ASSERT_EQ(otherVersions(dir).size(), 1u);
  EXPECT_EQ(test::readFile(otherVersions(dir)[0]), theirs);
  // The signal fires once, with the path of the kept file.
  EXPECT_EQ(kept, otherVersions(dir));
}

// Four threads look up one key without pause while the main thread makes 40 writes, so
// store.override and store.set must be able to overlap. The reload then checks that no write was
// lost.
TEST(OverrideStoreFile, LookupsFromOtherThreadsRunWhileWritesGoOn) {
  TempDir dir;
  OverrideStore store(dir / "overrides.json");
  std::atomic<bool> done = false;
  std::atomic<int> seen = 0;
  std::vector<std::thread> readers;
  for (int i = 0; i < 4; ++i)
    readers.emplace_back([&] {
      while (!done)
        if (auto value = store.override("/p/0|app"); value && value->port == 1000) ++seen;
    });
  for (int i = 0; i < 40; ++i) store.set(Override{std::nullopt, std::nullopt, 1000 + i}, "/p/" + std::to_string(i) + "|app");
  // Must come before the joins: the readers loop until it is set, so joining first would wait
  // forever.
  done = true;
  for (auto& reader : readers) reader.join();
  OverrideStore reloaded(dir / "overrides.json");
  // Entry i holds port 1000 + i, so the last one, /p/39|app, must read 1039.
  for (int i = 0; i < 40; ++i)
    EXPECT_EQ(reloaded.override("/p/" + std::to_string(i) + "|app")->port, 1000 + i);
}

}  // namespace
}  // namespace quor
