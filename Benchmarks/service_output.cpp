// A service that prints one million lines as fast as it can: lines per second from the spawn
// to the handled exit through the process manager, beside a plain read of the same output from
// the same spawn, and the peak memory while the log stays bounded.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <vector>

#include "EmptyHome.hpp"
#include "QuorKit/MainThread.hpp"
#include "QuorProcess/ProcessManager.hpp"
#include "QuorProcess/ProcessSpawner.hpp"

namespace {

constexpr int lineCount = 1'000'000;
const std::string command = "seq " + std::to_string(lineCount);

double peakMemoryMiB() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

// One run through a manager on the main loop, to the handled exit; the log's size after it.
std::size_t runThroughManager(benchmark::State& state) {
  const auto folder = std::filesystem::temp_directory_path();
  quor::ProcessManager manager(std::chrono::seconds(3));
  const quor::ServiceTarget target{quor::ServiceKind::backend, folder, std::nullopt, command, std::nullopt};
  const auto id = quor::ProcessManager::id(target, "bench");
  manager.start(target, "bench");
  quor::MainThread::iterateUntil([&] { return !manager.states().at(id).isActive(); });
  if (manager.states().at(id) != quor::ServiceState::stopped()) state.SkipWithError("service did not stop cleanly");
  return manager.logs().at(id).size();
}

// One run of the same command read the way cat reads a pipe; the lines counted.
std::size_t readPlainly() {
  auto process = quor::ProcessSpawner::spawn(command, std::filesystem::temp_directory_path());
  static char buffer[128 * 1024];
  std::size_t lines = 0;
  for (;;) {
    const ssize_t count = read(process.fd, buffer, sizeof buffer);
    if (count <= 0) break;
    lines += static_cast<std::size_t>(std::count(buffer, buffer + count, '\n'));
  }
  close(process.fd);
  waitpid(process.pid, nullptr, 0);
  return lines;
}

void ServiceThroughManager(benchmark::State& state) {
  std::size_t logLines = 0;
  for (auto _ : state) logLines = runThroughManager(state);
  state.counters["lines/s"] = benchmark::Counter(static_cast<double>(lineCount) * state.iterations(),
                                                 benchmark::Counter::kIsRate);
  state.counters["logLines"] = static_cast<double>(logLines);
  state.counters["peakMiB"] = peakMemoryMiB();
}

void PlainPipeRead(benchmark::State& state) {
  std::size_t lines = 0;
  for (auto _ : state) lines = readPlainly();
  state.counters["lines/s"] = benchmark::Counter(static_cast<double>(lines) * state.iterations(),
                                                 benchmark::Counter::kIsRate);
}

// The two runs taken in turns, so a machine whose load changes weighs on both alike: the
// median of the manager's time over the plain read's, pair by pair.
void ManagerOverPlainRead(benchmark::State& state) {
  using Clock = std::chrono::steady_clock;
  std::vector<double> ratios;
  for (auto _ : state) {
    const auto start = Clock::now();
    runThroughManager(state);
    const auto middle = Clock::now();
    readPlainly();
    ratios.push_back(std::chrono::duration<double>(middle - start) / std::chrono::duration<double>(Clock::now() - middle));
  }
  std::sort(ratios.begin(), ratios.end());
  state.counters["medianRatio"] = ratios[ratios.size() / 2];
  state.counters["peakMiB"] = peakMemoryMiB();
}

BENCHMARK(ServiceThroughManager)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK(PlainPipeRead)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK(ManagerOverPlainRead)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(9);

}  // namespace

int main(int argc, char** argv) {
  quor::bench::EmptyHome home;
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
