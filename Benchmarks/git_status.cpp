// The status of a large repository through the git layer (spawn, collect, decode, parse)
// against the bare `git status` it runs, spawned the same way. The repository is built once in
// a temporary folder: 20,000 committed files, then 2,500 of them changed and 2,500 new files.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "QuorKit/ChildProcess.hpp"
#include "QuorKit/Task.hpp"
#include "QuorCore/projects/CommandBuilder.hpp"
#include "QuorGit/GitService.hpp"

namespace {

namespace fs = std::filesystem;

constexpr int folders = 200, filesPerFolder = 100, changedEvery = 8;

fs::path& repository() {
  static fs::path path;
  return path;
}

void writeFile(const fs::path& path, const std::string& text) { std::ofstream(path) << text; }

void gitFixture(const std::string& arguments) {
  const auto line = "cd " + quor::CommandBuilder::quote(repository().string()) + " && git " + arguments + " >/dev/null 2>&1";
  if (std::system(line.c_str()) != 0) std::abort();
}

// Benchmarks never read or write the user's git configuration.
void isolateGit(const fs::path& root) {
  writeFile(root / "gitconfig", "[user]\n\tname = Bench\n\temail = bench@example.com\n");
  setenv("GIT_CONFIG_GLOBAL", (root / "gitconfig").c_str(), 1);
  setenv("GIT_CONFIG_NOSYSTEM", "1", 1);
}

void buildRepository() {
  std::string pattern = (fs::temp_directory_path() / "quor-bench-git-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) std::abort();
  const fs::path root = pattern;
  isolateGit(root);
  repository() = root / "repo";
  fs::create_directory(repository());
  for (int folder = 0; folder < folders; ++folder) {
    const auto dir = repository() / ("module " + std::to_string(folder));
    fs::create_directory(dir);
    for (int file = 0; file < filesPerFolder; ++file)
      writeFile(dir / ("file-" + std::to_string(file) + ".txt"), "line " + std::to_string(file) + "\n");
  }
  gitFixture("init -q -b main");
  gitFixture("add -A");
  gitFixture("commit -q -m initial");
  int index = 0;
  for (int folder = 0; folder < folders; ++folder) {
    const auto dir = repository() / ("module " + std::to_string(folder));
    for (int file = 0; file < filesPerFolder; ++file, ++index) {
      if (index % changedEvery != 0) continue;
      writeFile(dir / ("file-" + std::to_string(file) + ".txt"), "changed\n");
      writeFile(dir / ("new-" + std::to_string(file) + ".txt"), "new\n");
    }
  }
  gitFixture("status >/dev/null");  // refreshes the index once, as any first status does
}

void ServiceStatus(benchmark::State& state) {
  const quor::GitService git;
  for (auto _ : state) {
    const auto status = quor::blockOn(git.status(repository()));
    if (status.changes.size() != 5000) state.SkipWithError("unexpected number of changes");
    benchmark::DoNotOptimize(status);
  }
}

void BareGitStatus(benchmark::State& state) {
  const auto executable = quor::GitRunner::defaultExecutable().string();
  for (auto _ : state) {
    quor::SpawnRequest request;
    request.arguments = {executable, "status", "--porcelain=v2", "--branch", "-z", "--untracked-files=all"};
    request.directory = repository();
    request.environment = {{"GIT_TERMINAL_PROMPT", "0"}, {"GIT_EDITOR", "true"}, {"LC_ALL", "C"},
                           {"GIT_LITERAL_PATHSPECS", "1"}};
    const auto run = quor::runCapturing(std::move(request), std::chrono::seconds(30), true);
    benchmark::DoNotOptimize(run);
  }
}

BENCHMARK(ServiceStatus)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3);
BENCHMARK(BareGitStatus)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3);

}  // namespace

int main(int argc, char** argv) {
  buildRepository();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::error_code ignored;
  fs::remove_all(repository().parent_path(), ignored);
  return 0;
}
