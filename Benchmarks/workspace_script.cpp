// Reading what a workspace root's script starts, which a run does on the main loop before it
// starts anything: a real root's scripts, and hostile package.json files the store reads (up to
// its 4 MiB cap) whose scripts each name all the others. Each stays far below the tenth of a
// second a person would notice on Run.
#include <benchmark/benchmark.h>

#include <string>

#include "QuorCore/projects/WorkspaceScript.hpp"

namespace {

using nlohmann::json;

// A monorepo root as they are written: a dev script over its packages through concurrently.
json realRoot() {
  return {{"dev", "concurrently npm:dev:*"},
          {"dev:web", "npm run dev -w web"},
          {"dev:api", "cd api && npm install && npm run dev"},
          {"build", "turbo run build"},
          {"test", "turbo run test"},
          {"lint", "eslint . # && prettier --check ."}};
}

// `count` scripts, each running all of them again through npm-run-all's pattern.
json everyScriptRunsAll(int count) {
  json scripts = json::object();
  scripts["dev"] = "run-p \"*\"";
  for (int index = 0; index < count; ++index) scripts["s" + std::to_string(index)] = "run-p \"*\"";
  return scripts;
}

// `count` scripts, each with a pattern of its own that matches against all of them.
json everyScriptHasItsOwnPattern(int count) {
  json scripts = json::object();
  scripts["dev"] = "run-p \"s*\"";
  for (int index = 0; index < count; ++index)
    scripts["s" + std::to_string(index)] = "run-p \"s" + std::to_string(index) + "*\" \"*" + std::to_string(index) + "\"";
  return scripts;
}

void read(benchmark::State& state, const json& scripts) {
  for (auto _ : state) benchmark::DoNotOptimize(quor::WorkspaceScript::of(scripts, "dev"));
}

void realRootScripts(benchmark::State& state) { read(state, realRoot()); }
void scriptsThatEachRunAll(benchmark::State& state) { read(state, everyScriptRunsAll(static_cast<int>(state.range(0)))); }
void scriptsWithAPatternEach(benchmark::State& state) {
  read(state, everyScriptHasItsOwnPattern(static_cast<int>(state.range(0))));
}

BENCHMARK(realRootScripts)->Unit(benchmark::kMicrosecond);
BENCHMARK(scriptsThatEachRunAll)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond);
BENCHMARK(scriptsWithAPatternEach)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
