// Staging every change of a large tree through the git layer against the bare `git add -A` it
// comes down to, spawned the same way. The repository is built once in a temporary folder: one
// commit, then 100,000 new files in 1,000 folders; before each run the index goes back to the
// commit, outside the time measured. Aim: the git layer within twice the bare command.
#include <benchmark/benchmark.h>

#include "BenchRepository.hpp"
#include "QuorKit/ChildProcess.hpp"
#include "QuorKit/Task.hpp"
#include "QuorGit/GitService.hpp"

namespace {

namespace fs = std::filesystem;
using quor::bench::writeFile;

constexpr int folders = 1000, filesPerFolder = 100;

quor::bench::BenchRepository& repository() {
  static quor::bench::BenchRepository repository("quor-bench-stage-all");
  return repository;
}

void buildRepository() {
  const auto& repo = repository();
  repo.git("init -q -b main");
  writeFile(repo.path() / "README.md", "bench\n");
  repo.git("add README.md");
  repo.git("commit -q -m first");
  for (int folder = 0; folder < folders; ++folder) {
    const auto dir = repo.path() / ("module " + std::to_string(folder));
    fs::create_directory(dir);
    for (int file = 0; file < filesPerFolder; ++file)
      writeFile(dir / ("file-" + std::to_string(file) + ".txt"), "line " + std::to_string(file) + "\n");
  }
}

// Nothing staged again, as before the first run.
void unstageEverything(benchmark::State& state) {
  state.PauseTiming();
  repository().git("read-tree HEAD");
  state.ResumeTiming();
}

void ServiceStageAll(benchmark::State& state) {
  const quor::GitService git;
  for (auto _ : state) {
    unstageEverything(state);
    quor::blockOn(git.stageAll(repository().path()));
  }
}

void BareGitAddAll(benchmark::State& state) {
  for (auto _ : state) {
    unstageEverything(state);
    const auto run = quor::runCapturing(repository().bareGit({"add", "-A"}), std::chrono::seconds(120), true);
    if (!run.exit || run.exit->code != 0) state.SkipWithError("git add -A failed");
  }
}

BENCHMARK(ServiceStageAll)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK(BareGitAddAll)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

}  // namespace

int main(int argc, char** argv) { return quor::bench::runBenchmarks(argc, argv, buildRepository); }
