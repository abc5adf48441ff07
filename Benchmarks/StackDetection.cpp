// Stack detection over a workspace of many packages: with one memo for all folders (as a scan
// runs it) against a fresh memo per folder (as single-folder callers run it).
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "QuorCore/projects/StackDetector.hpp"

namespace {

namespace fs = std::filesystem;

void write(const fs::path& path, const std::string& text) {
  fs::create_directories(path.parent_path());
  std::ofstream(path) << text;
}

// A pnpm workspace with `count` packages under packages/, plus a Go module and a Python app.
struct Workspace {
  fs::path root;
  std::vector<fs::path> folders;

  explicit Workspace(int count) {
    std::string pattern = (fs::temp_directory_path() / "quor-bench-XXXXXX").string();
    root = mkdtemp(pattern.data());
    write(root / "pnpm-workspace.yaml", "packages:\n  - packages/*\n");
    write(root / "pnpm-lock.yaml", "");
    write(root / "package.json", R"({"workspaces":["packages/*"]})");
    for (int i = 0; i < count; ++i) {
      const auto folder = root / "packages" / ("pkg" + std::to_string(i));
      write(folder / "package.json", R"({"scripts":{"dev":"vite"},"devDependencies":{"vite":"5"}})");
      folders.push_back(folder);
    }
    write(root / "api/go.mod", "module api\nrequire github.com/gin-gonic/gin v1\n");
    write(root / "api/cmd/server/main.go", "package main\n");
    write(root / "ml/requirements.txt", "fastapi\n");
    write(root / "ml/main.py", "");
    folders.push_back(root / "api");
    folders.push_back(root / "ml");
  }
  ~Workspace() { fs::remove_all(root); }
};

void sharedMemo(benchmark::State& state) {
  Workspace workspace(static_cast<int>(state.range(0)));
  quor::StackDetector::Memo::Counts counts;
  for (auto _ : state) {
    quor::StackDetector::Memo memo;
    for (const auto& folder : workspace.folders)
      benchmark::DoNotOptimize(quor::StackDetector::detect(folder, true, memo));
    counts = memo.counts();
  }
  state.counters["fileReads"] = static_cast<double>(counts.fileReads);
  state.counters["existenceTests"] = static_cast<double>(counts.existenceTests);
  state.counters["folderListings"] = static_cast<double>(counts.folderListings);
}

void freshMemoPerFolder(benchmark::State& state) {
  Workspace workspace(static_cast<int>(state.range(0)));
  for (auto _ : state)
    for (const auto& folder : workspace.folders)
      benchmark::DoNotOptimize(quor::StackDetector::detect(folder, true));
}

BENCHMARK(sharedMemo)->Arg(50)->Arg(400)->Unit(benchmark::kMillisecond);
BENCHMARK(freshMemoPerFolder)->Arg(50)->Arg(400)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
