// A whole project scan over a synthetic projects folder (collections, monorepos with nested
// repositories, every ecosystem, large node_modules and hidden folders that must be skipped),
// against a baseline that only lists the same folders and reads the same manifests: about 9,600
// folders. The scan should stay within 1.1 times the baseline: detection, memo and tree building
// on top of the I/O. The two are compared in turns, by wall time and by the CPU time of the
// thread, which a busy machine leaves alone.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <stdlib.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "ProcessMeasures.hpp"
#include "QuorCore/projects/ProjectScanner.hpp"

namespace {

namespace fs = std::filesystem;
using Files = std::vector<std::pair<std::string, std::string>>;

void write(const fs::path& path, const std::string& text) {
  fs::create_directories(path.parent_path());
  std::ofstream(path) << text;
}

// One project of each ecosystem the detector knows, as (relative file, content) pairs: the
// services that are not frontends, then the frontends. (Siblings that together hold a frontend
// and a backend make one full-stack app, so the collections keep the two apart.)
const std::vector<Files>& services() {
  static const std::vector<Files> table = {
      {{"package.json", R"({"scripts":{"start":"node server.js"},"dependencies":{"express":"4"}})"},
       {"server.js", ""}, {"yarn.lock", ""}},
      {{"deno.json", R"({"tasks":{"dev":"deno run -A main.ts"}})"}, {"main.ts", ""}},
      {{"manage.py", ""}, {"requirements.txt", "django\n"}},
      {{"requirements.txt", "fastapi\nuvicorn\n"}, {"main.py", ""}},
      {{"pyproject.toml", "[tool.poetry]\n[tool.poetry.dependencies]\nflask = \"3\"\n"}, {"app.py", ""}},
      {{"Gemfile", "gem 'rails'\n"}, {"config/application.rb", ""}, {"bin/rails", ""}},
      {{"composer.json", "{}"}, {"artisan", ""}},
      {{"go.mod", "module x\nrequire github.com/gin-gonic/gin v1\n"}, {"main.go", "package main\n"}},
      {{"go.mod", "module y\n"}, {"cmd/api/main.go", "package main\n"}, {"cmd/worker/main.go", "package main\n"}},
      {{"Cargo.toml", "[dependencies]\naxum = \"0.7\"\n"}, {"src/main.rs", ""}},
      {{"pom.xml", "<artifactId>spring-boot-starter-web</artifactId>"}, {"mvnw", ""}},
      {{"build.gradle.kts", "id(\"org.springframework.boot\")"}, {"gradlew", ""}},
      {{"api.csproj", "<Project Sdk=\"Microsoft.NET.Sdk.Web\">"}},
      {{"mix.exs", "{:phoenix, \"~> 1.7\"}"}},
      {{"Package.swift", "executableTarget(name: \"x\")"}},
      {{"pubspec.yaml", "dependencies:\n  flutter:\n    sdk: flutter\n"}, {"lib/main.dart", ""}},
      {{"Procfile", "web: gunicorn app:app\n"}},
      {{"Makefile", "run:\n\tgo run .\ndev:\n\tmake run\n"}},
      {{"compose.yaml", "services: {}\n"}},
  };
  return table;
}

const std::vector<Files>& frontends() {
  static const std::vector<Files> table = {
      {{"package.json", R"({"scripts":{"dev":"next dev"},"dependencies":{"next":"14","react":"18"}})"}},
      {{"requirements.txt", "streamlit\n"}, {"streamlit_app.py", ""}},
      {{"index.html", "<html></html>"}},
      {{"package.json", R"({"scripts":{"dev":"vite"},"devDependencies":{"vite":"5"}})"}, {"pnpm-lock.yaml", ""}},
  };
  return table;
}

// Manifest names the baseline reads when a folder holds them.
const std::set<std::string>& manifests() {
  static const std::set<std::string> names = {
      "package.json", "deno.json", "requirements.txt", "pyproject.toml", "Gemfile", "composer.json",
      "go.mod", "main.go", "Cargo.toml", "pom.xml", "build.gradle", "build.gradle.kts", "api.csproj",
      "mix.exs", "Package.swift", "pubspec.yaml", "Procfile", "Makefile"};
  return names;
}

struct ProjectsFolder {
  fs::path root;
  std::size_t folders = 0;

  ProjectsFolder() {
    std::string pattern = (fs::temp_directory_path() / "quor-bench-scan-XXXXXX").string();
    root = mkdtemp(pattern.data());
    std::size_t next = 0;
    auto project = [&](const fs::path& folder, const std::vector<Files>& kinds) {
      const auto& files = kinds[next++ % kinds.size()];
      for (const auto& [name, text] : files) write(folder / name, text);
      for (const char* sub : {"src/a", "src/b", "docs"}) fs::create_directories(folder / sub);
      fs::create_directories(folder / ".idea/cache");
      if (files.front().first == "package.json")  // a large node_modules, skipped by name
        for (int i = 0; i < 40; ++i)
          write(folder / "node_modules" / ("pkg" + std::to_string(i)) / "lib/package.json", "{}");
    };
    for (int team = 0; team < 24; ++team)  // collections of apps
      for (int app = 0; app < 12; ++app)
        project(root / ("team-" + std::to_string(team)) / ("app-" + std::to_string(app)),
                team % 4 != 3 ? services() : frontends());
    for (int mono = 0; mono < 20; ++mono) {  // monorepos with nested repositories
      const auto base = root / ("mono-" + std::to_string(mono));
      write(base / "package.json", R"({"scripts":{"dev":"turbo dev"},"dependencies":{"vite":"5"}})");
      project(base / "apps/web", frontends());
      project(base / "apps/api", services());
      for (int lib = 0; lib < 3; ++lib) {
        fs::create_directories(base / "vendor" / ("lib-" + std::to_string(lib)) / ".git/objects");
        project(base / "vendor" / ("lib-" + std::to_string(lib)), services());
      }
    }
    for (int year = 0; year < 4; ++year)  // deeper than a scan looks
      for (int old = 0; old < 12; ++old)
        project(root / "archive" / std::to_string(2019 + year) / "q1" / "old" / ("p-" + std::to_string(old)),
                services());
    for (int i = 0; i < 600; ++i) fs::create_directories(root / ".cache" / std::to_string(i) / "x");
    for (const auto& entry : fs::recursive_directory_iterator(root))
      if (entry.is_directory()) ++folders;
  }
  ~ProjectsFolder() { fs::remove_all(root); }
};

const ProjectsFolder& projectsFolder() {
  static const ProjectsFolder folder;
  return folder;
}

// The heap a scan holds at its end, what it learnt and the tree it found, is reported as well:
// what any scan keeps alive until it is done.
void scan(benchmark::State& state) {
  const auto& folder = projectsFolder();
  const quor::ProjectScanner scanner(nullptr);
  quor::StackDetector::Memo::Counts counts;
  std::size_t projects = 0, heldBytes = 0;
  for (auto _ : state) {
    const auto heapBefore = mallinfo2().uordblks;
    quor::ProjectScanner::ScanCache cache;
    const auto nodes = scanner.scanTree(folder.root, cache);
    benchmark::DoNotOptimize(nodes);
    heldBytes = mallinfo2().uordblks - heapBefore;
    counts = cache.memo.counts();
    projects = 0;
    for (const auto& node : nodes) projects += node.apps().size();
  }
  state.counters["heldKiB"] = static_cast<double>(heldBytes) / 1024;
  state.counters["folders"] = static_cast<double>(folder.folders);
  state.counters["projects"] = static_cast<double>(projects);
  state.counters["fileReads"] = static_cast<double>(counts.fileReads);
  state.counters["folderListings"] = static_cast<double>(counts.folderListings);
  state.counters["existenceTests"] = static_cast<double>(counts.existenceTests);
}

// Lists every folder a scan may reach (same skips, hidden folders left out, no deeper than the
// scan looks) and reads the manifests in them: the I/O a scan cannot avoid.
void listAndRead(const fs::path& folder, int depth, std::size_t& listings, std::size_t& reads) {
  ++listings;
  std::error_code error;
  for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    const auto name = it->path().filename().string();
    std::error_code ignored;
    if (it->is_directory(ignored)) {
      if (!name.starts_with('.') && !quor::ProjectScanner::defaultSkips().contains(name) &&
          depth < quor::ProjectScanner::maxTreeDepth)
        listAndRead(it->path(), depth + 1, listings, reads);
    } else if (manifests().contains(name)) {
      std::ifstream in(it->path(), std::ios::binary);
      std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      benchmark::DoNotOptimize(text);
      ++reads;
    }
  }
}

void baseline(benchmark::State& state) {
  const auto& folder = projectsFolder();
  std::size_t listings = 0, reads = 0;
  for (auto _ : state) {
    listings = reads = 0;
    listAndRead(folder.root, 0, listings, reads);
  }
  state.counters["folderListings"] = static_cast<double>(listings);
  state.counters["fileReads"] = static_cast<double>(reads);
}

// The two taken in turns, so a machine whose load changes weighs on both alike: the median of
// the scan's time over the baseline's, pair by pair, in wall time and in the thread's CPU time.
void scanOverBaseline(benchmark::State& state) {
  using Clock = std::chrono::steady_clock;
  using quor::bench::threadCpuMilliseconds;
  const auto& folder = projectsFolder();
  const quor::ProjectScanner scanner(nullptr);
  std::vector<double> ratios, cpuRatios;
  for (auto _ : state) {
    const auto start = Clock::now();
    const double cpuStart = threadCpuMilliseconds();
    benchmark::DoNotOptimize(scanner.scanTree(folder.root));
    const auto middle = Clock::now();
    const double cpuMiddle = threadCpuMilliseconds();
    std::size_t listings = 0, reads = 0;
    listAndRead(folder.root, 0, listings, reads);
    ratios.push_back(std::chrono::duration<double>(middle - start) / std::chrono::duration<double>(Clock::now() - middle));
    cpuRatios.push_back((cpuMiddle - cpuStart) / (threadCpuMilliseconds() - cpuMiddle));
  }
  const auto median = [](std::vector<double>& values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
  };
  state.counters["medianRatio"] = median(ratios);
  state.counters["medianCpuRatio"] = median(cpuRatios);
}

BENCHMARK(scan)->Unit(benchmark::kMillisecond);
BENCHMARK(baseline)->Unit(benchmark::kMillisecond);
BENCHMARK(scanOverBaseline)->Unit(benchmark::kMillisecond)->Iterations(21);

}  // namespace

BENCHMARK_MAIN();
