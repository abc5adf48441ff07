// The status of a large repository through the git layer (spawn, collect, decode, parse)
// against the bare `git status` it runs, spawned the same way. The repository is built once in
// a temporary folder: 20,000 committed files, then 2,500 of them changed and 2,500 new files.
// The two are also taken in turns, whose ratio a busy machine leaves nearly alone.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <thread>
#include <vector>

#include "BenchRepository.hpp"
#include "QuorKit/ChildProcess.hpp"
#include "QuorKit/Task.hpp"
#include "QuorGit/GitService.hpp"
#include "QuorGit/SettingsMark.hpp"

namespace {

namespace fs = std::filesystem;
using quor::bench::writeFile;

constexpr int folders = 200, filesPerFolder = 100, changedEvery = 8;

quor::bench::BenchRepository& repository() {
  static quor::bench::BenchRepository repository("quor-bench-git");
  return repository;
}

void buildRepository() {
  const auto& repo = repository();
  for (int folder = 0; folder < folders; ++folder) {
    const auto dir = repo.path() / ("module " + std::to_string(folder));
    fs::create_directory(dir);
    for (int file = 0; file < filesPerFolder; ++file)
      writeFile(dir / ("file-" + std::to_string(file) + ".txt"), "line " + std::to_string(file) + "\n");
  }
  repo.git("init -q -b main");
  repo.git("add -A");
  repo.git("commit -q -m initial");
  int index = 0;
  for (int folder = 0; folder < folders; ++folder) {
    const auto dir = repo.path() / ("module " + std::to_string(folder));
    for (int file = 0; file < filesPerFolder; ++file, ++index) {
      if (index % changedEvery != 0) continue;
      writeFile(dir / ("file-" + std::to_string(file) + ".txt"), "changed\n");
      writeFile(dir / ("new-" + std::to_string(file) + ".txt"), "new\n");
    }
  }
  repo.git("status >/dev/null");  // refreshes the index once, as any first status does
  // A project's settings have stood a while when its status is read again and again, and only
  // then does the layer keep them.
  while (!quor::SettingsMark::of(repo.path())->settled) std::this_thread::sleep_for(std::chrono::milliseconds(100));
}

bool serviceStatus(const quor::GitService& git) {
  const auto status = quor::blockOn(git.status(repository().path()));
  benchmark::DoNotOptimize(status);
  return status.changes.size() == 5000;
}

void bareGitStatus() {
  auto request = repository().bareGit({"status", "--porcelain=v2", "--branch", "-z", "--untracked-files=all"});
  const auto run = quor::runCapturing(std::move(request), std::chrono::seconds(30), true);
  benchmark::DoNotOptimize(run);
}

void ServiceStatus(benchmark::State& state) {
  const quor::GitService git;
  for (auto _ : state)
    if (!serviceStatus(git)) state.SkipWithError("unexpected number of changes");
}

void BareGitStatus(benchmark::State& state) {
  for (auto _ : state) bareGitStatus();
}

// The two taken in turns, each first every other time, so a machine whose load changes weighs
// on both alike: the median of the layer's time over the bare command's, pair by pair.
void ServiceOverBare(benchmark::State& state) {
  using Clock = std::chrono::steady_clock;
  const quor::GitService git;
  std::vector<double> ratios;
  for (auto _ : state) {
    const auto timed = [](auto&& work) {
      const auto start = Clock::now();
      work();
      return std::chrono::duration<double>(Clock::now() - start).count();
    };
    const bool serviceFirst = ratios.size() % 2 == 0;
    const double first = serviceFirst ? timed([&] { serviceStatus(git); }) : timed(bareGitStatus);
    const double second = serviceFirst ? timed(bareGitStatus) : timed([&] { serviceStatus(git); });
    ratios.push_back(serviceFirst ? first / second : second / first);
  }
  std::sort(ratios.begin(), ratios.end());
  state.counters["medianRatio"] = ratios[ratios.size() / 2];
}

BENCHMARK(ServiceStatus)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3);
BENCHMARK(BareGitStatus)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3);
BENCHMARK(ServiceOverBare)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(41);

}  // namespace

int main(int argc, char** argv) { return quor::bench::runBenchmarks(argc, argv, buildRepository); }
