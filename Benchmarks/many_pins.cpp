// A settings.json listing tens of thousands of pinned ids (a corrupt or hostile file): the time
// from reading the file to the model's first scan and snapshot, on a folder of 100 projects.
// Every list read from a file must be handled in linear time: 50,001 pins stay under a second,
// and a million (a file still under the store's cap) take seconds, not hours.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

#include "EmptyHome.hpp"
#include "QuorKit/Task.hpp"
#include "QuorUI/app/AppModel.hpp"

namespace {

namespace fs = std::filesystem;

struct Folder {
  fs::path root;
  Folder() {
    std::string pattern = (fs::temp_directory_path() / "bench-pins-XXXXXX").string();
    root = mkdtemp(pattern.data());
  }
  ~Folder() { fs::remove_all(root); }
};

class NoNotifier final : public quor::Notifying {
  quor::Task<quor::NotificationAuthorization> authorizationStatus() override {
    co_return quor::NotificationAuthorization::notDetermined;
  }
  quor::Task<bool> requestAuthorization() override { co_return false; }
  quor::Task<void> post(quor::NotificationRequest) override { co_return; }
};

void StartWithManyPins(benchmark::State& state) {
  quor::bench::EmptyHome home;
  Folder folder;
  const fs::path projects = folder.root / "projects", support = folder.root / "support";
  for (int index = 0; index < 100; ++index) {
    fs::create_directories(projects / ("proj-" + std::to_string(index)));
    std::ofstream(projects / ("proj-" + std::to_string(index)) / "Procfile") << "web: sleep 1\n";
  }
  fs::create_directories(support);
  {
    std::ofstream settings(support / "settings.json");
    settings << R"({"displayName":"Robin","scanRoot":")" << projects.string() << R"(","showDockIcon":true,)"
             << R"("pinnedProjectIDs":[)";
    for (long index = 0; index < state.range(0); ++index)
      settings << (index ? "," : "") << '"' << (projects / ("proj-" + std::to_string(index % 150))).string() << '"';
    settings << "]}";
  }
  setenv("QuorSupportDir", support.c_str(), 1);
  for (auto _ : state) {
    const auto started = std::chrono::steady_clock::now();
    quor::AppModel::Parts parts;
    parts.notifier = std::make_shared<NoNotifier>();
    quor::AppModel model(quor::GitService(), std::move(parts));
    quor::blockOn(model.refresh());
    model.publishSnapshot();
    state.counters["pinnedShown"] = static_cast<double>(model.pinnedProjects().size());
    state.counters["seconds"] = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  }
}

BENCHMARK(StartWithManyPins)->Arg(50'001)->Arg(1'000'001)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
