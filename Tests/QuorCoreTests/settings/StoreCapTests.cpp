#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "QuorCore/projects/OverrideStore.hpp"
#include "QuorCore/settings/SettingsStore.hpp"
#include "QuorCore/setup/UnfinishedSetups.hpp"
#include "QuorCore/tasks/TaskStore.hpp"
#include "Support/MainLoopWait.hpp"
#include "Support/TestEnvironment.hpp"

namespace quor {
namespace {

constexpr std::size_t cap = 4096;

std::string projectID(int n) { return "/p/project-" + std::to_string(n); }

// How many of the entries 1...n `holds` finds.
int held(int n, const std::function<bool(int)>& holds) {
  int count = 0;
  for (int k = 1; k <= n; ++k) count += holds(k) ? 1 : 0;
  return count;
}

// A store driven the same way whatever it keeps: `open` makes it on a file and returns what adds
// entry n and saves; `readBack` makes a new store on the file and counts the entries 1...n it
// holds, none when it could not read the file whole.
struct GrowingStore {
  const char* name;
  std::function<std::function<void(int)>(const std::filesystem::path&, std::vector<std::string>& failures)> open;
  std::function<std::optional<int>(const std::filesystem::path&, int n)> readBack;
};

template <class Store>
std::optional<int> readWhole(const Store& store, int count) {
  if (store.unreadableFile()) return std::nullopt;
  return count;
}

const std::vector<GrowingStore>& stores() {
  static const std::vector<GrowingStore> all{
      {"settings",
       [](const auto& file, auto& failures) {
         auto store = std::make_shared<SettingsStore>(file, cap);
         store->signalSaveFailed().connect([&failures](const std::string& why) { failures.push_back(why); });
         return std::function<void(int)>([store](int n) {
           store->settings().modify([&](AppSettings& settings) { settings.pinnedProjectIDs.push_back(projectID(n)); });
           store->save();
         });
       },
       [](const auto& file, int) {
         const SettingsStore store(file, cap);
         return readWhole(store, static_cast<int>(store.settings().get().pinnedProjectIDs.size()));
       }},
      {"service settings",
       [](const auto& file, auto& failures) {
         auto store = std::make_shared<OverrideStore>(file, cap);
         store->signalSaveFailed().connect([&failures](const std::string& why) { failures.push_back(why); });
         return std::function<void(int)>([store](int n) {
           store->set(Override{std::nullopt, "serve " + std::to_string(n), std::nullopt}, projectID(n) + "|backend");
         });
       },
       [](const auto& file, int n) {
         const OverrideStore store(file, cap);
         return readWhole(store, held(n, [&](int k) { return store.override(projectID(k) + "|backend").has_value(); }));
       }},
      {"tasks",
       [](const auto& file, auto& failures) {
         auto store = std::make_shared<TaskStore>(file, cap);
         store->signalSaveFailed().connect([&failures](const std::string& why) { failures.push_back(why); });
         return std::function<void(int)>([store](int n) {
           store->add("Task " + std::to_string(n), "", projectID(n), "project");
           store->finishWrites();
         });
       },
       [](const auto& file, int) {
         const TaskStore store(file, cap);
         return readWhole(store, static_cast<int>(store.tasks().size()));
       }},
      {"unfinished setups",
       [](const auto& file, auto& failures) {
         auto store = std::make_shared<UnfinishedSetups>(file, cap);
         store->signalSaveFailed().connect([&failures](const std::string& why) { failures.push_back(why); });
         return std::function<void(int)>(
             [store](int n) { store->remember({projectID(n), "npm install"}, InstallMarkerState{}); });
       },
       [](const auto& file, int n) {
         UnfinishedSetups store(file, cap);
         const int count = held(n, [&](int k) { return store.isUnfinished({projectID(k), "npm install"}, {}); });
         return readWhole(store, count);
       }},
  };
  return all;
}

// Each store grows one entry a save until its file would pass the cap it reads up to: that save
// is refused and said, and the file it wrote last is the largest it writes, which a new store
// reads back whole, every entry it held in it.
TEST(StoreCaps, EveryStoreReadsBackTheLargestFileItWritesAndSaysWhenItWouldPassIt) {
  for (const auto& store : stores()) {
    SCOPED_TRACE(store.name);
    test::TempDir dir;
    const auto file = dir / "store.json";
    std::vector<std::string> failures;
    const auto grow = store.open(file, failures);
    int entries = 0;
    while (failures.empty() && entries < 1000) {
      grow(++entries);
      bool settled = false;  // a save in the background tells its failure from the main loop first
      MainThread::post([&] { settled = true; });
      ASSERT_TRUE(test::eventually([&] { return settled; }));
    }
    EXPECT_EQ(failures, std::vector<std::string>{"File too large for Brantic to read back (over 4 KiB)"});
    EXPECT_GT(entries, 1);
    EXPECT_LE(std::filesystem::file_size(file), cap);
    EXPECT_EQ(store.readBack(file, entries), entries - 1);
  }
}

}  // namespace
}  // namespace quor
