// The status of a large repository through the git layer (spawn, collect, decode, parse)
// against the bare `git status` it runs, spawned the same way. The repository is built once in
// a temporary folder: 20,000 committed files, then 2,500 of them changed and 2,500 new files.
#include <benchmark/benchmark.h>

#include "BenchRepository.hpp"
#include "QuorKit/ChildProcess.hpp"
#include "QuorKit/Task.hpp"
#include "QuorGit/GitService.hpp"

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
}

void ServiceStatus(benchmark::State& state) {
  const quor::GitService git;
  for (auto _ : state) {
    const auto status = quor::blockOn(git.status(repository().path()));
    if (status.changes.size() != 5000) state.SkipWithError("unexpected number of changes");
    benchmark::DoNotOptimize(status);
  }
}

void BareGitStatus(benchmark::State& state) {
  for (auto _ : state) {
    auto request = repository().bareGit({"status", "--porcelain=v2", "--branch", "-z", "--untracked-files=all"});
    const auto run = quor::runCapturing(std::move(request), std::chrono::seconds(30), true);
    benchmark::DoNotOptimize(run);
  }
}

BENCHMARK(ServiceStatus)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3);
BENCHMARK(BareGitStatus)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3);

}  // namespace

int main(int argc, char** argv) { return quor::bench::runBenchmarks(argc, argv, buildRepository); }
