#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "QuorCore/projects/OverrideStore.hpp"
#include "QuorCore/settings/SettingsStore.hpp"
#include "QuorCore/setup/UnfinishedSetups.hpp"
#include "QuorCore/tasks/TaskStore.hpp"
#include "Support/TestEnvironment.hpp"

namespace quor {
namespace {

// What a store made on a file holds, in one line, and whether it counts the file as read whole.
using StoreReading = std::function<std::string(const std::filesystem::path&)>;

std::string wholeOrNot(const std::optional<std::filesystem::path>& unreadable) {
  return unreadable ? " (kept aside)" : " (read whole)";
}

std::string settingsReading(const std::filesystem::path& file) {
  const SettingsStore store(file);
  const auto& settings = store.settings().get();
  std::string pins;
  for (const auto& pin : settings.pinnedProjectIDs) pins += pin + ",";
  return settings.displayName + " " + settings.scanRoot.string() + " pins:" + pins +
         " onboarded:" + std::to_string(settings.onboardingCompleted) + " ready:" +
         std::to_string(settings.notifyReady) + " agent:" + settings.customAgentCommand +
         wholeOrNot(store.unreadableFile());
}

std::string tasksReading(const std::filesystem::path& file) {
  const TaskStore store(file);
  std::string titles;
  for (const auto& task : store.tasks()) titles += task.title + ",";
  return titles + wholeOrNot(store.unreadableFile());
}

std::string overridesReading(const std::filesystem::path& file) {
  const OverrideStore store(file);
  std::string ports;
  for (const char* key : {"/p/a|frontend", "/p/b|backend"}) {
    const auto found = store.override(key);
    ports += std::string(key) + "=" + (!found ? "none" : found->port ? std::to_string(*found->port) : "no port") + " ";
  }
  return ports + wholeOrNot(store.unreadableFile());
}

std::string unfinishedReading(const std::filesystem::path& file) {
  UnfinishedSetups setups(file);
  std::string plans;
  for (const char* folder : {"/p/a", "/p/b"})
    plans += std::string(folder) + ":" + std::to_string(setups.isUnfinished({folder, "npm install"}, {})) + " ";
  return plans + wholeOrNot(setups.unreadableFile());
}

std::string task(const std::string& id, const std::string& title, const std::string& createdAt) {
  return R"({"id":")" + id + R"(","projectID":"/p/a","projectName":"a","title":")" + title +
         R"(","notes":"","createdAt":)" + createdAt + "}";
}

struct BadValueCase {
  std::string name;
  StoreReading read;
  std::string fileName;
  // The file with `@` where the value goes.
  std::string text;
  // What the reader takes for a value of the wrong type there (for a name: an unknown one).
  std::string standIn;
  std::vector<std::string> bad;  // values the parser refuses, each put in the same place
  std::string kept;              // what the reading still holds
};

// A number no double holds, or a string that is no Unicode text, costs what a value of the wrong
// type in its place costs, and no more: every other value and entry of the file is read.
TEST(StoreBadValues, AnOutOfRangeNumberOrABrokenStringCostsOnlyItsOwnValueOrEntry) {
  const std::string settingsText =
      R"({"displayName":"Robin","scanRoot":"file:///p/","showDockIcon":true,"pinnedProjectIDs":["/p/a"],)"
      R"("onboardingCompleted":true,"customAgentCommand":"mytool","notifyReady":@})";
  const std::vector<std::string> badNumbers{"1e400", "-1e400", "123456789e999"};
  const std::vector<BadValueCase> cases{
      {"a setting's number", settingsReading, "settings.json", settingsText, R"("yes")", badNumbers,
       "Robin /p pins:/p/a, onboarded:1 ready:1 agent:mytool (read whole)"},
      {"a setting's string", settingsReading, "settings.json",
       R"({"displayName":"Robin","scanRoot":"file:///p/","showDockIcon":true,"pinnedProjectIDs":["/p/a"],)"
       R"("onboardingCompleted":true,"customAgentCommand":@})",
       "7", {R"("\ud800")", R"("my\udc00tool")", "\"my\xfftool\"", R"("\ud800\u0041")"},
       "Robin /p pins:/p/a, onboarded:1 ready:1 agent: (read whole)"},
      {"a setting's name", settingsReading, "settings.json",
       R"({"displayName":"Robin","scanRoot":"file:///p/","showDockIcon":true,"pinnedProjectIDs":["/p/a"],)"
       R"("onboardingCompleted":true,@:false})",
       R"("other")", {R"("\udfff")", "\"\xfe\""}, "Robin /p pins:/p/a, onboarded:1 ready:1 agent: (read whole)"},
      {"a task's date", tasksReading, "tasks.json",
       "[" + task("6F9619FF-8B86-D011-B42D-00C04FC964FF", "first", "1") + "," +
           task("7F9619FF-8B86-D011-B42D-00C04FC964FF", "second", "@") + "," +
           task("8F9619FF-8B86-D011-B42D-00C04FC964FF", "third", "3") + "]",
       R"("soon")", badNumbers, "first,third, (kept aside)"},
      {"a task's title", tasksReading, "tasks.json",
       "[" + task("6F9619FF-8B86-D011-B42D-00C04FC964FF", "first", "1") + "," +
           R"({"id":"7F9619FF-8B86-D011-B42D-00C04FC964FF","projectID":"/p/a","projectName":"a","title":@,)"
           R"("notes":"","createdAt":2}])",
       "false", {R"("\ud83d")", "\"\xc3\x28\""}, "first, (kept aside)"},
      {"an override's port", overridesReading, "overrides.json",
       R"({"/p/a|frontend":{"port":@},"/p/b|backend":{"port":3000}})", R"("3000")", badNumbers,
       "/p/a|frontend=none /p/b|backend=3000  (kept aside)"},
      {"an override's command", overridesReading, "overrides.json",
       R"({"/p/a|frontend":{"command":@},"/p/b|backend":{"port":3000}})", "[]", {R"("npm \ud800")"},
       "/p/a|frontend=none /p/b|backend=3000  (kept aside)"},
      {"an unfinished setup's marker", unfinishedReading, "unfinished-setups.json",
       R"([{"folder":"file:///p/a","command":"npm install","markers":[@]},)"
       R"({"folder":"file:///p/b","command":"npm install"}])",
       R"("then")", badNumbers, "/p/a:1 /p/b:1  (read whole)"},
  };
  test::TempDir dir;
  int written = 0;
  const auto reading = [&](const BadValueCase& c, const std::string& value) {
    std::string text = c.text;
    text.replace(text.find('@'), 1, value);
    const auto file = dir.write(std::to_string(written++) / std::filesystem::path(c.fileName), text);
    return c.read(file);
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto standIn = reading(c, c.standIn);
    EXPECT_EQ(standIn, c.kept);
    for (const auto& bad : c.bad) EXPECT_EQ(reading(c, bad), standIn) << bad;
  }
}

// A file that is not JSON at all is still unreadable as a whole, bad values in it or not.
TEST(StoreBadValues, AFileThatIsNoJSONStaysUnreadable) {
  test::TempDir dir;
  const auto file = dir.write("settings.json", R"({"displayName":"Robin","notifyReady":1e400,)");
  const SettingsStore store(file);
  EXPECT_TRUE(store.unreadableFile());
  EXPECT_EQ(store.settings().get(), AppSettings::defaults());
}

}  // namespace
}  // namespace quor
