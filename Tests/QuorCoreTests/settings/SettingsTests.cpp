/*
 * Checks how settings are read from JSON, written back, joined with another program's changes and
 * kept in a file. The reading tests start from the smallest valid object and its matching values,
 * change a little on both sides and compare whole AppSettings. The store tests load a file when
 * the store is made, change settings through its observable value and write only on save. A save
 * also joins what another program wrote since the last read; for a large file this happens on
 * another thread, so that test has to wait for the result.
 */
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "QuorKit/HomeFolder.hpp"
#include "QuorCore/settings/AppSettings.hpp"
#include "QuorCore/settings/SettingsStore.hpp"
#include "Support/MainLoopWait.hpp"
#include "Support/TestEnvironment.hpp"

namespace quor {
namespace {

using Json = nlohmann::json;

// The four keys without which reading fails. The %20 and the closing slash in scanRoot make each
// test that uses this object decode a folder URL too.
Json requiredKeys() {
  return Json{{"displayName", "Ada"},
              {"scanRoot", "file:///home/ada/Code%20Here/"},
              {"showDockIcon", false},
              {"pinnedProjectIDs", {"/p/one", "/p/two"}}};
}

// What requiredKeys reads as: the URL has become a plain path, with its space decoded and its
// slash gone. The two must change together, since many tests compare one with the other.
AppSettings requiredValues() { return AppSettings("Ada", "/home/ada/Code Here", false, {"/p/one", "/p/two"}); }

// An optional value that is missing, null, unknown or of the wrong type falls back on its default
// without touching its neighbours. With theme 3 and defaultBranch "trunk" in one object, the theme
// stays at its default and the branch is still read.
TEST(SettingsReading, EachOptionalValueFallsBackOnItsOwn) {
  // One reading case: extra is laid over the required keys, and expect makes the same change to
  // the expected settings. An empty expect says that the extra keys have no effect.
  struct Case {
    const char* name;
    Json extra;
    std::function<void(AppSettings&)> expect;
  };
  const std::vector<Case> cases{
      {"only the required keys", Json::object(), [](AppSettings&) {}},
      {"unknown theme word", {{"theme", "sunset"}, {"viewMode", "folders"}},
       [](AppSettings& s) { s.viewMode = ViewMode::folders; }},
      {"theme as a number", {{"theme", 3}, {"defaultBranch", "trunk"}}, [](AppSettings& s) { s.defaultBranch = "trunk"; }},
      {"theme null", {{"theme", nullptr}, {"appearance", "dark"}},
       [](AppSettings& s) { s.appearance = AppearanceMode::dark; }},
      {"raw values are case-sensitive", {{"defaultPullStrategy", "FFOnly"}, {"defaultAgent", "Codex"}}, [](AppSettings&) {}},
      {"null notifyReady and a string widgetsConfirmed", {{"notifyReady", nullptr}, {"widgetsConfirmed", "yes"}},
       [](AppSettings&) {}},
      {"lastRun without its action", {{"lastRun", {{"projectID", "/p/one"}}}}, [](AppSettings&) {}},
      {"lastRun whole", {{"lastRun", {{"projectID", "/p/one"}, {"action", "Both"}}}},
       [](AppSettings& s) { s.lastRun = LastRun{"/p/one", "Both"}; }},
      {"dismissed cards collapse duplicates", {{"dismissedCTAs", {"widgets", "add-project", "widgets"}}},
       [](AppSettings& s) { s.dismissedCTAs = {"add-project", "widgets"}; }},
      {"one bad dismissed card drops the set", {{"dismissedCTAs", {"widgets", 1}}}, [](AppSettings&) {}},
      {"every other field as stored",
       {{"appearance", "light"}, {"theme", "violet"}, {"avatarColorHex", "#112233"}, {"avatarPhotoPath", "/a b.png"},
        {"defaultPullStrategy", "rebase"}, {"widgetsConfirmed", true}, {"onboardingCompleted", true},
        {"notificationsEnabled", true}, {"notifyReady", false}, {"notifyCrash", false}, {"notifyAdded", false},
        {"notifyOnlyInBackground", false}, {"notifyAgents", false}, {"defaultAgent", "gemini"},
        {"agentAutonomy", "full"}, {"customAgentCommand", "  my-agent \"$QUOR_TASK\" "},
        {"quickPanelShortcutEnabled", false}, {"somethingElse", 1}},
       [](AppSettings& s) {
         s.appearance = AppearanceMode::light;
         s.theme = ThemeID::violet;
         s.avatarColorHex = "#112233";
         s.avatarPhotoPath = "/a b.png";
         s.defaultPullStrategy = PullPreference::rebase;
         s.widgetsConfirmed = s.onboardingCompleted = s.notificationsEnabled = true;
         s.notifyReady = s.notifyCrash = s.notifyAdded = s.notifyOnlyInBackground = s.notifyAgents = false;
         s.defaultAgent = AgentKind::gemini;
         s.agentAutonomy = AgentAutonomy::full;
         s.customAgentCommand = "  my-agent \"$QUOR_TASK\" ";
         s.quickPanelShortcutEnabled = false;
       }},
  };
  for (const auto& c : cases) {
    Json json = requiredKeys();
    json.update(c.extra);
    AppSettings expected = requiredValues();
    c.expect(expected);
    // Compares whole settings, so a bad value that spills over into a field the case does not name
    // fails as well.
    EXPECT_EQ(AppSettings::fromJSON(json), expected) << c.name;
  }
}

// Each value is tried in place, then its key is removed. Nothing is converted: 1 is no bool, one
// number in the pins spoils the list, and a scan root must name a local folder, not a web address.
TEST(SettingsReading, ARequiredValueThatIsMissingOrUnusableFailsTheWholeRead) {
  const std::vector<std::pair<const char*, Json>> cases{
      {"displayName", nullptr},        {"displayName", 7},          {"scanRoot", "not a url"},
      {"scanRoot", "http://host/x/"},  {"showDockIcon", "yes"},     {"showDockIcon", 1},
      {"pinnedProjectIDs", {"a", 2}},  {"pinnedProjectIDs", "a"},
  };
  for (const auto& [key, value] : cases) {
    Json json = requiredKeys();
    json[key] = value;
    EXPECT_THROW(AppSettings::fromJSON(json), SettingsDecodingError) << key << " = " << value;
    json.erase(key);
    EXPECT_THROW(AppSettings::fromJSON(json), SettingsDecodingError) << key << " missing";
  }
  // The top level must be an object holding the required keys. Text cut off in the middle is
  // reported with the same error type, so a caller has one type to catch.
  EXPECT_THROW(AppSettings::fromJSON(Json::object()), SettingsDecodingError);
  EXPECT_THROW(AppSettings::decoded("[1, 2]"), SettingsDecodingError);
  EXPECT_THROW(AppSettings::decoded("{\"displayName\": "), SettingsDecodingError);
}

// A file URL with or without its closing slash and a plain path all give the same folder, so equal
// roots compare as equal.
TEST(SettingsReading, ScanRootAcceptsTheFolderURLWithOrWithoutItsSlash) {
  for (const char* root : {"file:///srv/code/", "file:///srv/code", "/srv/code/"}) {
    Json json = requiredKeys();
    json["scanRoot"] = root;
    EXPECT_EQ(AppSettings::fromJSON(json).scanRoot, "/srv/code") << root;
  }
}

// Checks the written form as well as the round trip, since a round trip alone would not notice
// nulls or a changed key count.
TEST(SettingsWriting, AbsentOptionalsAreLeftOutAndEverythingRoundTrips) {
  const AppSettings plain = requiredValues();
  const Json written = Json::parse(plain.encoded());
  // Each setting that has a value writes one key. A new setting changes this count and the 25
  // below, which is these 22 plus the three optionals named in the next check.
  EXPECT_EQ(written.size(), 22u);
  for (const char* key : {"avatarColorHex", "avatarPhotoPath", "lastRun"}) EXPECT_FALSE(written.contains(key)) << key;
  for (const auto& [key, value] : written.items()) EXPECT_FALSE(value.is_null()) << key;
  // Writing encodes the space again and puts back the slash that reading took off.
  EXPECT_EQ(written["scanRoot"], "file:///home/ada/Code%20Here/");
  EXPECT_EQ(plain.encoded().find('\n'), std::string::npos);
  EXPECT_EQ(AppSettings::decoded(plain.encoded()), plain);

  AppSettings full = plain;
  full.theme = ThemeID::graphite;
  full.dismissedCTAs = {"b", "a"};
  full.avatarColorHex = "#abcdef";
  full.avatarPhotoPath = "/photos/me.png";
  full.lastRun = LastRun{"/p/two", "Frontend"};
  full.defaultPullStrategy = PullPreference::merge;
  full.agentAutonomy = AgentAutonomy::plan;
  full.customAgentCommand = "run it";
  EXPECT_EQ(Json::parse(full.encoded()).size(), 25u);
  EXPECT_EQ(AppSettings::decoded(full.encoded()), full);
}

// Leading and repeated spaces are skipped, but a tab is part of the name, so "Alan\tTuring" stays
// whole. A name with nothing but spaces falls back on "there", as an empty one does.
TEST(SettingsNames, FirstNameSplitsAtSpacesOnly) {
  const std::vector<std::pair<const char*, const char*>> cases{
      {"Ada Lovelace", "Ada"}, {"   Grace  Hopper", "Grace"}, {"", "there"},
      {"    ", "there"},       {"Alan\tTuring", "Alan\tTuring"}, {"Émile Zola", "Émile"},
  };
  for (const auto& [name, first] : cases) EXPECT_EQ(AppSettings::firstName(name), first) << name;
}

// Unlike firstName, this splits at tabs and newlines too. A character here is what a reader sees
// as one, not a byte or a code point, and its uppercase form may be longer: "ß x" gives "SSX".
// Without a word the result is "?".
TEST(SettingsNames, InitialsTakeTheFirstCharacterOfTheFirstTwoWords) {
  const std::vector<std::pair<const char*, const char*>> cases{
      {"ada lovelace", "AL"},
      {"Ada King Lovelace", "AK"},
      {"ada", "A"},
      {"", "?"},
      {" \t\n ", "?"},
      {"alan\tturing", "AT"},
      {"\u00e9mile zola", "\u00c9Z"},
      {"e\u0301mile zola", "E\u0301Z"},  // a letter with a combining accent stays one character
      {"\u00df x", "SSX"},
  };
  for (const auto& [name, initials] : cases) EXPECT_EQ(AppSettings::initials(name), initials) << name;
}

// The display name and folders depend on the machine, so they are compared with the helpers that
// supply them or checked only for their form.
TEST(SettingsDefaults, FirstStartUsesTheTolvaneFolderAndShowsTheTaskbarEntry) {
  const AppSettings settings = AppSettings::defaults();
  EXPECT_EQ(settings.scanRoot, documentsFolder() / "Tolvane");
  EXPECT_FALSE(settings.displayName.empty());
  EXPECT_EQ(settings.displayName.find(' '), std::string::npos);
  // Rebuilding the settings from their four required values shows that the defaults add nothing
  // beyond what the constructor sets.
  EXPECT_EQ(settings, AppSettings(settings.displayName, documentsFolder() / "Tolvane", true, {}));
  EXPECT_EQ(AppSettings::supportDirectory(), supportFolder());
  EXPECT_EQ(AppSettings::realHome(), realHomeFolder());
}

// Making the store only reads, so not even the parent folder appears until the first save, which
// creates all the folders on the way.
TEST(SettingsStore, AMissingFileGivesTheDefaultsAndTheFirstSaveCreatesIt) {
  test::TempDir dir;
  const auto file = dir / "nested/support/settings.json";
  SettingsStore store(file);
  EXPECT_EQ(store.settings().get(), AppSettings::defaults());
  EXPECT_FALSE(std::filesystem::exists(dir / "nested"));

  store.settings().modify([](AppSettings& s) { s.onboardingCompleted = true; });
  store.save();
  EXPECT_EQ(test::readFile(file), store.settings().get().encoded());
  EXPECT_EQ(SettingsStore(file).settings().get(), store.settings().get());
}

// A file that cannot be read must not be lost when the defaults are saved over it. The store
// leaves it alone while loading, and the first save puts it aside unchanged before writing the new
// one.
TEST(SettingsStore, OneBadRequiredValueGivesTheDefaultsAndKeepsTheOriginalAside) {
  test::TempDir dir;
  Json json = requiredKeys();
  json["showDockIcon"] = "yes";
  // Indented on purpose: the store writes a single line, so finding this exact text later proves
  // that the user's own bytes were kept, not a rewritten copy.
  const std::string original = json.dump(2);
  const auto file = dir.write("settings.json", original);

  SettingsStore store(file);
  EXPECT_EQ(store.settings().get(), AppSettings::defaults());
  EXPECT_EQ(test::readFile(file), original) << "loading never writes";

  store.save();
  EXPECT_EQ(AppSettings::decoded(test::readFile(file)), AppSettings::defaults());
  std::vector<std::filesystem::path> aside;
  for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
    if (entry.path().filename().string().starts_with("settings.json.unreadable-")) aside.push_back(entry.path());
  ASSERT_EQ(aside.size(), 1u);
  EXPECT_EQ(test::readFile(aside[0]), original);

  store.save();  // only the user's file goes aside, once
  std::size_t files = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir.path())) ++files;
  // The settings and the one file put aside; the second save found a file the store had written
  // itself and made no further copy.
  EXPECT_EQ(files, 2u);
}

// Only a required value missing or unusable makes the file unreadable: the defaults, the user
// told, the file kept aside at the first save. Any other value missing, null, of another type or
// unknown to this version costs its own field only, and the file is read as whole.
TEST(SettingsStore, OnlyARequiredValueMissingOrUnusableMakesTheFileUnreadable) {
  // A good file with three optionals away from their defaults, so that each one lost shows up as a
  // change.
  const auto stored = [] {
    Json json = requiredKeys();
    json.update({{"theme", "violet"}, {"notifyReady", false}, {"lastRun", {{"projectID", "/p/one"}, {"action", "Both"}}}});
    return json;
  };
  // The same content as values; it has to match what stored writes.
  const auto storedValues = [] {
    AppSettings settings = requiredValues();
    settings.theme = ThemeID::violet;
    settings.notifyReady = false;
    settings.lastRun = LastRun{"/p/one", "Both"};
    return settings;
  };
  // Each case damages the good file with edit. Where the file stays readable, expect describes the
  // one field that falls back.
  const struct {
    const char* name;
    std::function<void(Json&)> edit;
    std::function<void(AppSettings&)> expect;  // none: the defaults, the file unreadable
  } cases[] = {
      {"a null optional value", [](Json& json) { json["lastRun"] = nullptr; },
       [](AppSettings& settings) { settings.lastRun.reset(); }},
      {"an optional value of another type", [](Json& json) { json["notifyReady"] = "no"; },
       [](AppSettings& settings) { settings.notifyReady = true; }},
      {"a newer version's theme", [](Json& json) { json["theme"] = "aurora"; },
       [](AppSettings& settings) { settings.theme = ThemeID::ember; }},
      {"a missing optional value", [](Json& json) { json.erase("theme"); },
       [](AppSettings& settings) { settings.theme = ThemeID::ember; }},
      {"a key this version does not know", [](Json& json) { json["widgetOpacity"] = 0.5; }, [](AppSettings&) {}},
      {"a required value of another type", [](Json& json) { json["pinnedProjectIDs"] = "oops"; }, nullptr},
      {"a missing required value", [](Json& json) { json.erase("displayName"); }, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    test::TempDir dir;
    Json json = stored();
    c.edit(json);
    const auto file = dir.write("settings.json", json.dump());
    SettingsStore store(file);
    AppSettings expected = c.expect ? storedValues() : AppSettings::defaults();
    if (c.expect) c.expect(expected);
    EXPECT_EQ(store.settings().get(), expected);
    // A missing expect stands for an unreadable file, so the store must report one exactly in
    // those cases.
    EXPECT_EQ(store.unreadableFile().has_value(), !c.expect);
    store.save();
    std::size_t aside = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
      aside += entry.path().filename().string().starts_with("settings.json.unreadable-") ? 1 : 0;
    // Saving over a readable file makes no copy, even when one of its values was ignored.
    EXPECT_EQ(aside, c.expect ? 0u : 1u);
  }
}

// JSON text has to be UTF-8, which a lone 0xE9 byte is not. Such an id is written as a file URL
// with the byte as %E9 and turned back into the same bytes on loading, in the pins and in lastRun
// alike. Ids that are valid text are written as they are.
TEST(SettingsStore, APinOfAFolderWhoseNameIsNotUTF8SurvivesARestart) {
  test::TempDir dir;
  const std::string odd = "/p/caf\xe9-latin1";
  {
    // The block ends this store before the file is read again, as a restart would.
    SettingsStore store(dir.path() / "settings.json");
    store.settings().modify([&](AppSettings& settings) {
      settings.pinnedProjectIDs = {"/p/plain", odd};
      settings.lastRun = LastRun{odd, "Both"};
    });
    store.save();
  }
  const std::string written = test::readFile(dir.path() / "settings.json");
  EXPECT_NE(written.find("\"/p/plain\""), std::string::npos) << "ids that are text stay as they were";
  EXPECT_NE(written.find("file:///p/caf%E9-latin1"), std::string::npos) << written;
  SettingsStore again(dir.path() / "settings.json");
  EXPECT_EQ(again.settings().get().pinnedProjectIDs, (std::vector<std::string>{"/p/plain", odd}));
  EXPECT_EQ(again.settings().get().lastRun->projectID, odd);
}

// The two ways to change settings differ: set compares with the current value and stays silent
// when they are equal, while modify signals each time it is called.
TEST(SettingsStore, AssigningAnEqualValueNotifiesNobodyAndAChangedFieldAlwaysDoes) {
  test::TempDir dir;
  SettingsStore store(dir / "settings.json");
  int notified = 0;
  store.settings().signalChanged().connect([&] { ++notified; });

  store.settings().set(AppSettings(store.settings().get()));
  EXPECT_EQ(notified, 0);
  store.settings().modify([](AppSettings& s) { s.notifyCrash = !s.notifyCrash; });
  EXPECT_EQ(notified, 1);
  // The function changes nothing, yet followers are told, because modify does not compare before
  // and after. Code that must not signal for nothing should use set.
  store.settings().modify([](AppSettings&) {});
  EXPECT_EQ(notified, 2);
  AppSettings changed = store.settings().get();
  changed.pinnedProjectIDs.push_back("/p/x");
  store.settings().set(changed);
  EXPECT_EQ(notified, 3);
  EXPECT_FALSE(std::filesystem::exists(dir / "settings.json")) << "a change alone never writes";
}

// A plain file stands where the support folder's parent should be, so no folder can be made. The
// save must neither throw nor harm that file.
TEST(SettingsStore, SavingWhereNothingCanBeWrittenReturnsQuietly) {
  test::TempDir dir;
  const auto blocker = dir.write("blocker", "a file, not a folder");
  SettingsStore store(blocker / "support/settings.json");
  store.save();
  EXPECT_EQ(test::readFile(blocker), "a file, not a folder");
  EXPECT_FALSE(std::filesystem::exists(blocker / "support"));
}

// Our settings and another program's, both changed since the file they share, joined setting by
// setting: each side's change is kept; two different changes of one setting clash, and ours is
// kept.
TEST(SettingsMerge, JoinsSettingBySetting) {
  // The first three functions edit separate copies of one base: what we changed, what they changed
  // and what the join must give. clashed is true only where both sides changed the same setting to
  // different values.
  struct Case {
    std::string name;
    std::function<void(AppSettings&)> ours, theirs, joined;
    bool clashed;
  };
  const auto none = [](AppSettings&) {};
  const auto violet = [](AppSettings& settings) { settings.theme = ThemeID::violet; };
  const auto trunk = [](AppSettings& settings) { settings.defaultBranch = "trunk"; };
  // The pins are joined as one setting, not entry by entry. When we add a shop and they clear the
  // list, our whole list wins and the clash is reported.
  const auto pinShop = [](AppSettings& settings) { settings.pinnedProjectIDs.push_back("/p/shop"); };
  const auto noPins = [](AppSettings& settings) { settings.pinnedProjectIDs.clear(); };
  const auto lastRun = [](AppSettings& settings) { settings.lastRun = LastRun{"/p/one", "Both"}; };
  // Every setting the file holds, changed.
  const auto everything = [](AppSettings& settings) {
    // The constructor replaces the four required settings, and the lines below change the others.
    // Each value must differ from requiredValues, or a setting the merge forgets would go
    // unnoticed. A new setting needs a line here too.
    settings = AppSettings("Grace", "/home/grace/Work", true, {"/p/three"});
    settings.appearance = AppearanceMode::dark;
    settings.theme = ThemeID::violet;
    settings.viewMode = ViewMode::folders;
    settings.dismissedCTAs = {"widgets"};
    settings.avatarColorHex = "#112233";
    settings.avatarPhotoPath = "/home/grace/me.png";
    settings.lastRun = LastRun{"/p/three", "Frontend"};
    settings.defaultBranch = "trunk";
    settings.defaultPullStrategy = PullPreference::rebase;
    settings.widgetsConfirmed = true;
    settings.onboardingCompleted = true;
    settings.notificationsEnabled = true;
    settings.notifyReady = false;
    settings.notifyCrash = false;
    settings.notifyAdded = false;
    settings.notifyOnlyInBackground = false;
    settings.notifyAgents = false;
    settings.defaultAgent = AgentKind::codex;
    settings.agentAutonomy = AgentAutonomy::full;
    settings.customAgentCommand = "agent --go";
    settings.quickPanelShortcutEnabled = false;
  };
  const std::vector<Case> cases = {
      {"each side changed one setting", pinShop, trunk,
       [&](AppSettings& settings) {
         pinShop(settings);
         trunk(settings);
       },
       false},
      {"they set one that had no value", violet, lastRun,
       [&](AppSettings& settings) {
         violet(settings);
         lastRun(settings);
       },
       false},
      {"both changed one alike", trunk, trunk, trunk, false},
      {"only they changed anything", none, violet, violet, false},
      {"they changed every setting", none, everything, everything, false},
      {"we changed every setting", everything, none, everything, false},
      {"both changed the pins differently", pinShop, noPins, pinShop, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // All three copies start from the same base, because the merge can tell who changed a setting
    // only by comparing each side with it.
    const AppSettings base = requiredValues();
    AppSettings ours = base, theirs = base, joined = base;
    c.ours(ours);
    c.theirs(theirs);
    c.joined(joined);
    const auto merged = SettingsStore::merged(base, ours, theirs);
    EXPECT_EQ(merged.settings, joined);
    EXPECT_EQ(merged.clashed, c.clashed);
  }
}

// Another program writes settings.json while the store runs: the next save keeps its setting
// and ours, tells the joined settings to whoever follows them, and an unchanged file is written
// over without being read.
TEST(SettingsStore, ASaveKeepsWhatAnotherProgramWroteMeanwhile) {
  test::TempDir dir;
  const auto file = dir.write("settings.json", requiredKeys().dump());
  SettingsStore store(file);
  int told = 0;
  store.settings().signalChanged().connect([&] { ++told; });
  // Written after the store has loaded, so the store still holds the old file's values as the base
  // of the next save. The key it does not know must not stop the join.
  Json theirs = requiredKeys();
  theirs["defaultBranch"] = "trunk";
  theirs["widgetOpacity"] = 0.5;
  dir.write("settings.json", theirs.dump());

  store.settings().modify([](AppSettings& settings) { settings.theme = ThemeID::forest; });
  store.save();
  const auto written = AppSettings::decoded(test::readFile(file));
  EXPECT_EQ(written.defaultBranch, "trunk");
  EXPECT_EQ(written.theme, ThemeID::forest);
  EXPECT_EQ(store.settings().get(), written);
  EXPECT_EQ(told, 2) << "our change, then theirs joined to it";

  // The joined settings are now the base. With "trunk" as base and in the file, our "main" is the
  // only change and wins. Against the old base, where the branch was already "main", it would look
  // like their change and come back as "trunk".
  store.settings().modify([](AppSettings& settings) { settings.defaultBranch = "main"; });
  store.save();
  EXPECT_EQ(AppSettings::decoded(test::readFile(file)).defaultBranch, "main") << "their setting is ours to change now";
}

// A settings file another program filled (a long list of dismissed suggestions) is read, joined
// and written on the file's own thread, never the window's: the save returns before their
// settings are joined, they join ours from the main loop, and a save made meanwhile keeps what
// that join took.
TEST(SettingsStore, ALargeFileAnotherProgramWroteIsJoinedOffTheWindowsThread) {
  // Follows two saves that overlap: the first starts a join in the background, and the second is
  // made before its result has arrived. The file must end up with their branch and dismissed
  // cards, our theme and our last run.
  test::TempDir dir;
  const auto file = dir.write("settings.json", requiredKeys().dump());
  SettingsStore store(file);
  std::set<std::string> dismissed;
  // Each is longer than ten bytes in the file.
  for (std::size_t index = 0; index < StoreFile::largeFile / 10; ++index)
    dismissed.insert("suggestion-" + std::to_string(1000000 + index));
  // There are largeFile / 10 entries of more than ten bytes each, so the file is sure to pass the
  // size at which the store moves the work to its thread.
  Json theirs = requiredKeys();
  theirs["defaultBranch"] = "trunk";
  theirs["dismissedCTAs"] = dismissed;
  dir.write("settings.json", theirs.dump());

  store.settings().modify([](AppSettings& settings) { settings.theme = ThemeID::forest; });
  store.save();
  EXPECT_EQ(store.settings().get().defaultBranch, "main") << "joined on the file's thread";
  // Changed while the first join is still under way. When that join arrives it must not put back
  // settings that lack this value.
  store.settings().modify([](AppSettings& settings) { settings.lastRun = LastRun{"/p/shop", "Run"}; });
  store.save();
  ASSERT_TRUE(test::eventually([&] { return store.settings().get().defaultBranch == "trunk"; }));
  // The joined settings can reach the store before the last write has reached the disk, so the
  // file is read only after the writes are done.
  store.finishWrites();
  const auto written = AppSettings::decoded(test::readFile(file));
  EXPECT_EQ(written.defaultBranch, "trunk");
  EXPECT_EQ(written.theme, ThemeID::forest);
  EXPECT_EQ(written.lastRun, (LastRun{"/p/shop", "Run"}));
  // Compared inside EXPECT_TRUE, so a failure does not print the contents of two very long sets.
  EXPECT_TRUE(written.dismissedCTAs == dismissed);
  // The store's own settings must end up equal to the file as well, or its next save would start
  // from something else.
  ASSERT_TRUE(test::eventually([&] { return store.settings().get() == written; }));
}

// Without a path the store uses the support folder, which the test environment has placed under
// its own root, so the user's real settings are not touched.
TEST(SettingsStore, TheDefaultFileLivesInTheConfiguredSupportFolder) {
  SettingsStore store;
  store.save();
  EXPECT_TRUE(std::filesystem::exists(test::testRoot() / "support/settings.json"));
}

// The probe prints the settings as the store holds them after loading, not the text of the file.
// The lastRun here has no action, so it is dropped from the output, while the theme is kept.
TEST(SettingsProbe, PrintsWhatTheStoreWouldSave) {
  test::TempDir dir;
  Json json = requiredKeys();
  json["theme"] = "ocean";
  json["lastRun"] = {{"projectID", "/p/one"}};
  const auto file = dir.write("settings.json", json.dump());
  AppSettings expected = requiredValues();
  expected.theme = ThemeID::ocean;
  EXPECT_EQ(test::shellOutput(std::string(QUOR_PROBE_PATH) + " settings '" + file.string() + "'"),
            expected.encoded() + "\n");
}

}  // namespace
}  // namespace quor
